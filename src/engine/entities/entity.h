/// A set of components inside a context. Each context's table (component_table.h) derives the class with the accessors.
///
/// An entity that is kept is held by `Ref`, which is absent once it has been destroyed. Its memory, and every record
/// that was replaced or removed, stay valid until the end of the tick, so a plain reference never dangles inside a
/// step. A destroyed entity has no components and takes none.
///
/// Replacing raises events even for an equal value. Setting a set flag and writing a field in place raise none.
/// Reading or removing a component that is not there throws `MissingError`, adding one that is `EngineError`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/entities/component.h"

namespace ember {

class AnyContext;
class AnyGroup;
struct ContextLayout;

class AnyEntity : public Object, public std::enable_shared_from_this<AnyEntity> {
 public:
  ~AnyEntity() override;

  bool Has(int index) const { return _held.test(index); }
  const ComponentSet& Components() const { return _held; }
  /// The place in its context's order of creation, from 0.
  int Serial() const { return _serial; }
  /// "GameUI entity 7 (Button, Open)", for logs.
  std::string ToString() const;

  /// Raises `destroying`, removes the components one by one with their events, and expires. Does nothing a second time.
  void Destroy();

  /// Raised after the groups have heard of the change.
  Event<const ComponentChange&> componentAdded;
  Event<const ComponentChange&> componentReplaced;
  Event<const ComponentChange&> componentRemoved;
  /// Raised while the components can still be read.
  Event<> destroying;

 protected:
  enum class Write { Add, AddOrReplace };

  AnyEntity();

  template <class Data>
  Data& Read(int index) const {
    return static_cast<detail::RecordBox<Data>&>(BoxAt(index)).data;
  }
  template <class Data>
  void Put(int index, Write write, Data data) {
    OwnedRecord box = Prepare(index, write);
    if (!box) box = std::make_unique<detail::RecordBox<Data>>();
    static_cast<detail::RecordBox<Data>&>(*box).data = std::move(data);
    Store(index, std::move(box));
  }
  void PutFlag(int index, bool isSet);
  void Take(int index);

 private:
  friend class AnyContext;
  friend class AnyGroup;

  using OwnedRecord = std::unique_ptr<detail::AnyRecordBox>;

  detail::AnyRecordBox& BoxAt(int index) const;
  /// Throws unless the write is allowed. Returns a spare box for that component, if the context has one.
  OwnedRecord Prepare(int index, Write write);
  void RequireWritable(int index) const;
  void Store(int index, OwnedRecord box);
  [[noreturn]] void ThrowLacks(int index) const;

  /// Only followed while the entity is alive: a destroyed one may outlast its context.
  AnyContext* _context = nullptr;
  const ContextLayout* _layout = nullptr;
  ComponentSet _held;
  std::vector<OwnedRecord> _boxes;
  std::vector<const AnyGroup*> _groups;
  int _serial = 0;
  bool _isDying = false;
};

}  // namespace ember
