/// A colour as hue, saturation and brightness, each from 0 to 1, for blending colours the way the eye expects: the hue
/// goes round the short way instead of through grey.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace ember {

struct HSBColor {
  float h = 0;
  float s = 0;
  float b = 0;
  float a = 1;

  HSBColor() = default;
  HSBColor(float hue, float saturation, float brightness, float alpha = 1)
      : h(hue), s(saturation), b(brightness), a(alpha) {}
  static HSBColor FromColor(Rgba color);

  Rgba ToColor() const;
  /// Saturation, brightness and alpha go straight; the hue takes the shorter way round. Black has no hue or saturation
  /// of its own and grey no hue, so those take the other side's.
  static HSBColor Lerp(HSBColor from, HSBColor to, float t);

  std::string ToString() const;
};

}  // namespace ember
