/// A number that depends on another, mostly on a share of time: an ease, or a line through keys.
///
/// In data it is an ease's name, a constant, or keys: [[0, 0], [0.7, 1.2], [1, 1, "OutQuad"]]. The line runs smoothly
/// through the keys without overshooting them, unless a key names the ease by which it is reached. It is level before
/// the first key and after the last.
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/data/fields.h"

namespace ember {

class KeyCurve final {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    std::optional<Ease> ease;

    bool operator==(const Key&) const = default;
  };

  /// Rises evenly from 0 to 1.
  KeyCurve() = default;
  /// Where a curve is wanted, such as a tween's, an ease serves: `FlyCurve = Ease::InOutSine`.
  KeyCurve(Ease ease) : _ease(ease) {}  // NOLINT(google-explicit-constructor)
  /// Throws `DataError` unless the times rise.
  explicit KeyCurve(std::vector<Key> keys);
  static KeyCurve Constant(float value) { return KeyCurve(std::vector<Key>{{0, value}}); }

  float At(float time) const;
  /// Empty for an ease.
  const std::vector<Key>& Keys() const { return _keys; }

  bool operator==(const KeyCurve&) const = default;

 private:
  float SlopeAt(std::size_t index) const;

  Ease _ease = Ease::Linear;
  std::vector<Key> _keys;
};

template <>
struct FieldType<KeyCurve> {
  static void Read(KeyCurve& curve, const Json& json, Reader& reader);
};

}  // namespace ember
