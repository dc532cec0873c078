/// Colours along a way from 0 to 1. In data it is one colour, colours at even steps, or stops:
/// "#ffd24a", ["#ffffff", "#ff800000"], [[0, "#ffffff"], [0.8, "#ffffff"], [1, "#ffffff00"]].
#pragma once

#include <vector>

#include "engine/data/fields.h"

namespace ember {

class ColorRamp final {
 public:
  /// White all the way.
  ColorRamp() = default;
  explicit ColorRamp(Rgba color) : _stops{{0, color}} {}

  Rgba At(float share) const;

 private:
  friend struct FieldType<ColorRamp>;

  struct Stop {
    float share;
    Rgba color;
  };

  std::vector<Stop> _stops;
};

template <>
struct FieldType<ColorRamp> {
  static void Read(ColorRamp& ramp, const Json& json, Reader& reader);
};

}  // namespace ember
