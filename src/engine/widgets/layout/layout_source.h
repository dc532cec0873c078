/// How much room a node asks of the layout around it.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/scene/behaviour.h"

namespace ember {

/// Indexes a vector. All widths are settled before any height, because wrapped text needs its width to know its height.
enum Axis { kAcross = 0, kDown = 1 };

/// A negative number leaves the matter to others.
struct SizeWish {
  static constexpr float kUnset = -1;

  float minimum = kUnset;
  float preferred = kUnset;
  /// Its weight when spare room is shared out.
  float flexible = kUnset;
};

/// A hash of everything that a layout depends on. Fields are written directly, so this is how a change is noticed.
class LayoutDigest final {
 public:
  template <class... Values>
  void Add(const Values&... values) {
    (Mix(values), ...);
  }

  bool operator==(const LayoutDigest&) const = default;

 private:
  template <class T>
  requires std::integral<T> || std::is_enum_v<T>
  void Mix(T value) { _hash = std::rotl((_hash ^ static_cast<std::uint64_t>(value)) * kMultiplier, kRotation); }
  void Mix(float value) { Mix(std::bit_cast<std::uint32_t>(value)); }
  void Mix(Vec2 value) { Add(value.x, value.y); }
  void Mix(const std::string& value) { Mix(std::hash<std::string>()(value)); }

  static constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15;
  static constexpr int kRotation = 29;

  std::uint64_t _hash = kMultiplier;
};

/// For a behaviour that has a say in its node's size.
class LayoutSource {
 public:
  virtual SizeWish Wish(Axis axis) const = 0;
  /// Adds every field on which the wishes depend.
  virtual void AddInputs(LayoutDigest& digest) const = 0;

 protected:
  ~LayoutSource() = default;
};

/// Overrules what the other behaviours of its node ask for, where it is set.
class LayoutItem final : public Behaviour, public LayoutSource {
 public:
  /// Layouts leave the node where it is, and keep no room for it.
  bool ignoresLayout = false;
  float minWidth = SizeWish::kUnset;
  float minHeight = SizeWish::kUnset;
  float preferredWidth = SizeWish::kUnset;
  float preferredHeight = SizeWish::kUnset;
  float flexibleWidth = SizeWish::kUnset;
  float flexibleHeight = SizeWish::kUnset;

  SizeWish Wish(Axis axis) const override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;
};

/// The largest wishes of the node's enabled behaviours, overruled by its `LayoutItem`. None is negative.
SizeWish WishOf(const Node& node, Axis axis);

}  // namespace ember
