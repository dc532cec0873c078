/*
 * Evaluates a curve that is either an ease or a line through keys, told apart by whether there are
 * keys. The constructor makes sure that times strictly rise, and both the search in `At` and the
 * divisions by a time span rely on it. Reading from data picks the form by the JSON type.
 */
#include "engine/animation/key_curve.h"

#include <algorithm>

#include "engine/data/field_types.h"

namespace ember {
namespace {

float SlopeBetween(const KeyCurve::Key& from, const KeyCurve::Key& to) {
  return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

template <>
struct FieldType<KeyCurve::Key> {
  static void Read(KeyCurve::Key& key, const Json& json, Reader& reader) {
    const Json::Array& items = json.AsArray();
    if (items.size() != 2 && items.size() != 3) throw DataError("a key is [time, value] or [time, value, ease]");
    ReadValue(key.time, items[0], reader);
    ReadValue(key.value, items[1], reader);
    if (items.size() == 3) ReadValue(key.ease, items[2], reader);
  }
};

KeyCurve::KeyCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
  if (_keys.empty()) throw DataError("a curve needs a key");
  // Equal times are refused as well, since they would make a span of zero.
  if (std::ranges::adjacent_find(_keys, std::greater_equal{}, &Key::time) != _keys.end()) {
    throw DataError("the times of the keys must rise");
  }
}

float KeyCurve::At(float time) const {
  if (_keys.empty()) return ApplyEase(_ease, time);
  // The first key after `time`. A time right on a key therefore starts the span that follows it.
  const std::size_t next = std::ranges::upper_bound(_keys, time, {}, &Key::time) - _keys.begin();
  if (next == 0) return _keys.front().value;
  if (next == _keys.size()) return _keys.back().value;

  const Key& from = _keys[next - 1];
  const Key& to = _keys[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  // An ease belongs to the key that ends the span, so one on the first key has no effect.
  if (to.ease) return LerpUnclamped(from.value, to.value, ApplyEase(*to.ease, t));
  // Makes the smooth step a cubic Hermite curve with the slopes at both keys. From [0, 0] to [0.7,
  // 1.2] with slopes 1.714 and 0, time 0.35 gives 0.6 + 0.15 = 0.75.
  const float bend = span * t * (1 - t) * (SlopeAt(next - 1) * (1 - t) - SlopeAt(next) * t);
  return LerpUnclamped(from.value, to.value, t * t * (3 - 2 * t)) + bend;
}

// Needs two keys: with a single one, `At` returns before it asks.
float KeyCurve::SlopeAt(std::size_t index) const {
  if (index == 0) return SlopeBetween(_keys[0], _keys[1]);
  const float before = SlopeBetween(_keys[index - 1], _keys[index]);
  if (index + 1 == _keys.size()) return before;
  const float after = SlopeBetween(_keys[index], _keys[index + 1]);
  // The harmonic mean is what keeps the line from overshooting.
  return before * after <= 0 ? 0 : 2 * before * after / (before + after);
}

void FieldType<KeyCurve>::Read(KeyCurve& curve, const Json& json, Reader& reader) {
  if (json.IsString()) {
    Ease ease{};
    ReadValue(ease, json, reader);
    curve = ease;
  } else if (json.IsNumber()) {
    float value = 0;
    ReadValue(value, json, reader);
    curve = KeyCurve::Constant(value);
  } else {
    std::vector<KeyCurve::Key> keys;
    ReadValue(keys, json, reader);
    curve = KeyCurve(std::move(keys));
  }
}

}  // namespace ember
