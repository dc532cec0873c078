/// The base of everything that can die before those who know it. An object has a slot in one table; the slot's
/// generation moves on when the object expires, which makes every `Ref` to it absent. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ember {

class Object;

struct ObjectId {
  std::uint32_t index = 0;
  /// Zero in the id of nothing; no slot ever has it.
  std::uint32_t generation = 0;

  bool operator==(const ObjectId&) const = default;
};

/// Something that must end when its owner expires, such as a subscription.
class Dependent {
 public:
  virtual ~Dependent() = default;
  virtual bool HasEnded() const = 0;
  virtual void End() = 0;
};

namespace detail {

struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

inline constinit ObjectSlot* objectSlots = nullptr;

}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Identity() const { return _id; }
  bool IsAlive() const { return Find(_id) != nullptr; }

  /// Ends `dependent` when this object expires, or at once if it already has.
  void AddDependent(std::shared_ptr<Dependent> dependent);

  static Object* Find(ObjectId id) {
    if (id.generation == 0) return nullptr;
    const detail::ObjectSlot& slot = detail::objectSlots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 protected:
  /// Dies ahead of the destructor, for objects whose memory has to outlast the callback that destroyed them.
  void Expire();

 private:
  ObjectId _id;
  std::vector<std::shared_ptr<Dependent>> _dependents;
};

/// An owner for listeners and subscriptions, as a member or a local where there is no object to stand for them.
class Lifetime final : public Object {};

}  // namespace ember
