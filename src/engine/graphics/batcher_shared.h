#pragma once

// What the batcher's files share: how polygons are compared and measured, and when a kept picture is worth its cost.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/graphics/graphics_types.h"
#include "platform/renderer.h"

namespace ember::batching {

/// Less than this, in polygons and in screens, is not worth keeping: copying the kept picture costs a little. Laying it
/// over what is drawn before it costs at most a screen, texel for texel and without blending where it is solid, and
/// only where its run draws, while the run's own polygons are mostly blended and filtered, which costs about half as
/// much again for each pixel: a run of a screen, as a town seen at the map's edge, is already cheaper laid than drawn.
constexpr std::size_t kLeastKeptPolygons = 8;
constexpr float kLeastCopiedScreens = 0.5f;
constexpr float kLeastLaidScreens = 1.0f;
/// The kept picture or the layer is drawn on again only where it has changed for no more than this share of the
/// screen.
constexpr float kMostPatchedScreens = 0.35f;
/// Holes around what has not moved with a panning camera, such as figures that walk, may take this many draw calls.
constexpr int kMostMovedHoleCalls = 12;

/// Of a polygon's state, texture coordinates and colours, but not of where it lies.
inline std::uint64_t LookOf(const DrawState& state, std::span<const ScreenVertex> corners) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](std::uint32_t word) { hash = (hash ^ word) * 0x100000001b3ULL; };
  add(static_cast<std::uint32_t>(state.texture));
  add(static_cast<std::uint32_t>(state.copies));
  add(static_cast<std::uint32_t>(state.shading));
  for (const ScreenVertex& corner : corners) {
    add(std::bit_cast<std::uint32_t>(corner.uv.x));
    add(std::bit_cast<std::uint32_t>(corner.uv.y));
    add(std::bit_cast<std::uint32_t>(corner.color));
  }
  return hash;
}

inline std::uint8_t ToByte(float share) {
  // Only a positive share is rounded, for which adding a half is rounding to the nearest.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  return share > 0 ? static_cast<std::uint8_t>(std::min(share, 1.0f) * 255 + 0.5f) : 0;
}

/// Whether a colour drawn from bytes comes out as the same colour given to a clear.
inline bool IsHeldExactly(const Rgba& color) {
  const auto isByte = [](float share) { return static_cast<float>(ToByte(share)) / 255 == share; };
  return isByte(color.r) && isByte(color.g) && isByte(color.b) && isByte(color.a);
}

inline float AreaOf(const Rect& rect) { return std::max(rect.Size().x, 0.0f) * std::max(rect.Size().y, 0.0f); }

inline Rect Intersection(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

inline  /// Whether the four corners, in order round the polygon, make an upright rectangle.
    bool
    IsUpright(std::span<const ScreenVertex> corners) {
  if (corners.size() != 4) return false;
  const auto x = [&](int index) { return corners[index].position.x; };
  const auto y = [&](int index) { return corners[index].position.y; };
  return (x(0) == x(1) && x(2) == x(3) && y(1) == y(2) && y(3) == y(0)) ||
         (y(0) == y(1) && y(2) == y(3) && x(1) == x(2) && x(3) == x(0));
}

inline bool IsOpaqueRectangle(const DrawState& state, std::span<const ScreenVertex> corners) {
  return (state.shading == Shading::Opaque || state.shading == Shading::SolidKept) && state.stencilBits == 0 &&
         IsUpright(corners);
}

/// About how many draw calls `run` takes drawn clipped to each of `parts`.
template <typename Polygon>
int CallsWithin(std::span<const Rect> parts, std::span<const Polygon> run) {
  int count = 0;
  for (const Rect& part : parts) {
    const DrawState* before = nullptr;
    for (const Polygon& polygon : run) {
      if (!polygon.bounds.Overlaps(part)) continue;
      if (!before || *before != polygon.state) ++count;
      before = &polygon.state;
    }
  }
  return count;
}

/// Grows `area` to take in `bounds`; with no area yet, `bounds` is the area.
inline void Widen(std::optional<Rect>& area, const Rect& bounds) {
  area = area ? Rect{glm::min(area->min, bounds.min), glm::max(area->max, bounds.max)} : bounds;
}

}  // namespace ember::batching
