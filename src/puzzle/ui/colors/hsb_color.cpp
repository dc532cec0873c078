/*
 * Converts colours between RGB and HSB and blends them in HSB. The hue circle is cut into six
 * sectors: FromColor finds the place on it from the strongest channel, and ToColor turns the
 * sector back into an order of channels. Alpha passes through both unchanged.
 */
#include "puzzle/ui/colors/hsb_color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace ember {
namespace {

constexpr int kHueSectors = 6;

// Flooring also brings negative values into range: -0.25 becomes 0.75.
float Wrap01(float value) { return value - std::floor(value); }

}  // namespace

HSBColor HSBColor::FromColor(Rgba color) {
  const float high = std::max({color.r, color.g, color.b});
  const float low = std::min({color.r, color.g, color.b});
  const float range = high - low;
  HSBColor result(0, high > 0 ? range / high : 0, high, color.a);
  // Greys stop here with hue 0, as the divisions below need a range above zero.
  if (range <= 0) return result;

  float sector = 0;
  if (high == color.r) {
    // This can be negative: (1, 0, 0.5) gives -0.5, which wraps to a hue of about 0.917.
    sector = (color.g - color.b) / range;
  } else if (high == color.g) {
    sector = 2 + (color.b - color.r) / range;
  } else {
    sector = 4 + (color.r - color.g) / range;
  }
  result.h = Wrap01(sector / kHueSectors);
  return result;
}

Rgba HSBColor::ToColor() const {
  const float value = b;
  if (s <= 0) return {value, value, value, a};

  const float scaled = Wrap01(h) * kHueSectors;
  // A tiny negative hue can round to exactly 1 in Wrap01; the remainder turns that sector 6 into
  // 0.
  const int sector = static_cast<int>(std::floor(scaled)) % kHueSectors;
  const float within = scaled - std::floor(scaled);
  // The weakest channel is p, while q falls and t rises across a sector. Hue 0.25 at full
  // saturation and brightness lies halfway through sector 1, so q is 0.5 and the result (0.5, 1,
  // 0).
  const float p = value * (1 - s);
  const float q = value * (1 - s * within);
  const float t = value * (1 - s * (1 - within));
  switch (sector) {
    case 0:
      return {value, t, p, a};
    case 1:
      return {q, value, p, a};
    case 2:
      return {p, value, t, a};
    case 3:
      return {p, q, value, a};
    case 4:
      return {t, p, value, a};
    default:
      return {value, p, q, a};
  }
}

HSBColor HSBColor::Lerp(HSBColor from, HSBColor to, float t) {
  float hue = 0;
  float saturation = 0;
  if (from.b == 0) {
    hue = to.h;
    saturation = to.s;
  } else if (to.b == 0) {
    hue = from.h;
    saturation = from.s;
  } else {
    if (from.s == 0) {
      hue = to.h;
    } else if (to.s == 0) {
      hue = from.h;
    } else {
      // The shorter way round the circle.
      float start = from.h;
      float end = to.h;
      // From 0.9 to 0.1 the end becomes 1.1, so t = 0.75 gives 1.05, wrapped to 0.05.
      if (end - start > 0.5f) {
        start += 1;
      } else if (start - end > 0.5f) {
        end += 1;
      }
      hue = Wrap01(start + (end - start) * t);
    }
    saturation = from.s + (to.s - from.s) * t;
  }
  // Nothing clamps t, so a value outside 0 to 1 carries brightness and alpha past the two ends.
  return {hue, saturation, from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

std::string HSBColor::ToString() const { return fmt::format("H:{} S:{} B:{} A:{}", h, s, b, a); }

}  // namespace ember
