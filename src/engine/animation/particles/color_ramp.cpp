/*
 * Looks up a colour between stops kept in rising order, and reads those stops from any of the
 * three forms in data.
 */
#include "engine/animation/particles/color_ramp.h"

#include <algorithm>

#include "engine/data/field_types.h"

namespace ember {

Rgba ColorRamp::At(float share) const {
  if (_stops.empty()) return {};
  // The first stop beyond `share`, so the stops on either side are never at the same place when
  // they are blended. Two stops with equal shares make a hard edge, where the later one wins.
  const auto next = std::ranges::upper_bound(_stops, share, {}, &Stop::share);
  if (next == _stops.begin()) return next->color;
  const Stop& from = next[-1];
  return next == _stops.end() ? from.color : Lerp(from.color, next->color, InverseLerp(from.share, next->share, share));
}

void FieldType<ColorRamp>::Read(ColorRamp& ramp, const Json& json, Reader& reader) {
  // A list that begins with a number is itself one colour.
  const bool isOneColor = !json.IsArray() || json.AsArray().empty() || json.AsArray().front().IsNumber();
  const Json::Array items = isOneColor ? Json::Array(1, json) : json.AsArray();
  const float step = items.size() > 1 ? 1 / static_cast<float>(items.size() - 1) : 0;
  ramp = {};
  for (const Json& item : items) {
    // The even place, which a stop's own share replaces: three colours land on 0, 0.5 and 1.
    ColorRamp::Stop stop{step * static_cast<float>(ramp._stops.size()), {}};
    const bool isStop = item.IsArray() && item.AsArray().size() == 2;
    if (isStop) ReadValue(stop.share, item.AsArray()[0], reader);
    ReadValue(stop.color, isStop ? item.AsArray()[1] : item, reader);
    ramp._stops.push_back(stop);
  }
  if (!std::ranges::is_sorted(ramp._stops, {}, &ColorRamp::Stop::share)) throw DataError("the stops must rise");
}

}  // namespace ember
