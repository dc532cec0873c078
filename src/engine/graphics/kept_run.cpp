#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/solid_parts.h"

// Finding the run of polygons that the kept picture holds among a new picture's where the camera has not moved: the
// same, with a few changed in place, or with others among its own, and the holes around those.

namespace ember {
namespace {

/// Holes around what the kept picture does not hold are merged down to this many.
constexpr std::size_t kMostHoles = 4;
/// What is drawn in the holes is clipped to each, and so takes draw calls of its own: about one for each change of
/// state from one polygon to the next in a hole. Holes that would take more are merged, or not made.
constexpr int kMostHoleCalls = 6;

}  // namespace

using namespace batching;

void Batcher::Run::Assign(std::span<const Polygon> polygons, std::span<const ScreenVertex> vertices) {
  states.clear();
  firstCorners.clear();
  cornerCounts.clear();
  hashes.clear();
  bounds.clear();
  corners.clear();
  area = 0;
  for (const Polygon& polygon : polygons) {
    states.push_back(polygon.state);
    bounds.push_back(polygon.bounds);
    firstCorners.push_back(static_cast<std::uint32_t>(corners.size()));
    cornerCounts.push_back(polygon.cornerCount);
    hashes.push_back(polygon.hash);
    const auto drawn = vertices.subspan(polygon.firstCorner, polygon.cornerCount);
    corners.insert(corners.end(), drawn.begin(), drawn.end());
    area += AreaOf(polygon.bounds);
  }
}

std::size_t Batcher::Run::CommonLength(std::size_t first, std::span<const Polygon> polygons,
                                       std::span<const ScreenVertex> vertices) const {
  std::size_t length = 0;
  for (; length < polygons.size() && first + length < Size(); ++length) {
    const Polygon& polygon = polygons[length];
    const std::size_t at = first + length;
    if (!polygon.isLasting || polygon.hash != hashes[at] || polygon.state != states[at] ||
        polygon.cornerCount != cornerCounts[at]) {
      break;
    }
    // Alike to the bit, as the driver will see them.
    if (std::memcmp(&vertices[polygon.firstCorner], &corners[firstCorners[at]],
                    polygon.cornerCount * sizeof(ScreenVertex)) != 0) {
      break;
    }
  }
  return length;
}

Batcher::Match Batcher::RepeatedRun(std::span<const Polygon> polygons) const {
  Match best;
  for (std::size_t index = 0; index < polygons.size();) {
    const std::optional<std::size_t> found = _firstInLast.Find(polygons[index].hash);
    const std::size_t count = found ? _last.CommonLength(*found, polygons.subspan(index), _list.vertices) : 0;
    if (count > best.count) best = {.first = index, .count = count};
    index += std::max<std::size_t>(count, 1);
  }
  for (const Polygon& polygon : polygons.subspan(best.first, best.count)) best.area += AreaOf(polygon.bounds);
  return best;
}

std::optional<Batcher::Match> Batcher::KeptRunIn(std::span<const Polygon> polygons) const {
  if (_kept.run.Size() == 0) return std::nullopt;
  for (std::size_t index = 0; index + _kept.run.Size() <= polygons.size(); ++index) {
    if (polygons[index].hash != _kept.run.hashes[0]) continue;
    if (_kept.run.CommonLength(0, polygons.subspan(index), _list.vertices) == _kept.run.Size()) {
      return Match{.first = index, .count = _kept.run.Size(), .area = _kept.run.area};
    }
  }
  return std::nullopt;
}

// A polygon that changes at the end of the run, as a figure that has stood still and walks on, leaves it; one that
// changes before the last that stays the same is drawn on the kept picture as it is now. A picture drawn over the clear
// is wiped to it in the changed part, which only a clear that its bytes hold exactly allows.
std::optional<Batcher::Patch> Batcher::PatchedKeptRunIn(std::span<const Polygon> polygons) const {
  if (_kept.run.Size() == 0 || (_kept.clear && !IsHeldExactly(*_kept.clear))) return std::nullopt;
  std::size_t first = 0;
  while (first + _kept.run.Size() <= polygons.size() && !IsKeptAgain(polygons, first, 0)) ++first;
  if (first + _kept.run.Size() > polygons.size() || (_kept.clear && first != 0)) return std::nullopt;
  std::optional<Patch> patch = ChangesFrom(polygons, first);
  if (!patch) return std::nullopt;
  const float least = AreaOf(Screen()) * (_kept.clear ? kLeastCopiedScreens : kLeastLaidScreens);
  if (patch->run.count < kLeastKeptPolygons || patch->run.area < least) return std::nullopt;
  const std::optional<PatchArea> area = PatchAreaOf(patch->changed, polygons.subspan(first, patch->run.count));
  if (!area) return std::nullopt;
  patch->changed = area->part;
  patch->cost = area->cost;
  return patch;
}

bool Batcher::IsKeptAgain(std::span<const Polygon> polygons, std::size_t first, std::size_t index) const {
  return _kept.run.CommonLength(index, polygons.subspan(first + index, 1), _list.vertices) == 1;
}

std::optional<Batcher::Patch> Batcher::ChangesFrom(std::span<const Polygon> polygons, std::size_t first) const {
  const Run& kept = _kept.run;
  std::optional<Rect> changed;
  std::size_t end = 0;
  for (std::size_t index = 0; index < kept.Size(); ++index) {
    if (IsKeptAgain(polygons, first, index)) {
      end = index + 1;
    } else {
      Widen(changed, kept.bounds[index]);
    }
  }
  if (!changed) return std::nullopt;
  Match run{.first = first, .count = end};
  for (std::size_t index = 0; index < end; ++index) {
    const Polygon& polygon = polygons[first + index];
    run.area += AreaOf(polygon.bounds);
    if (IsKeptAgain(polygons, first, index)) continue;
    // One drawn with a mask cannot be kept.
    if (!polygon.isLasting) return std::nullopt;
    Widen(changed, polygon.bounds);
  }
  return Patch{.run = run, .changed = *changed};
}

// The kept run is looked for in order, each of its polygons at the first that is the same; those passed over on the
// way are what it does not hold. One drawn with a mask is never passed over: a mask must be drawn whole.
std::optional<Batcher::Holed> Batcher::HeldRunIn(std::span<const Polygon> polygons) const {
  const Run& kept = _kept.run;
  if (kept.Size() == 0 || _kept.clear) return std::nullopt;
  std::size_t first = 0;
  while (first < polygons.size() && !IsKeptAgain(polygons, first, 0)) ++first;
  Holed holed{.run = {.first = first}};
  std::size_t index = 0;
  std::size_t at = first;
  for (; index < kept.Size() && at < polygons.size(); ++at) {
    const bool isHeld = kept.CommonLength(index, polygons.subspan(at, 1), _list.vertices) == 1;
    if (!isHeld && !polygons[at].isLasting) return std::nullopt;
    holed.isHeld.push_back(isHeld ? 1 : 0);
    index += isHeld ? 1 : 0;
  }
  if (index < kept.Size()) return std::nullopt;
  holed.run.count = at - first;
  if (!MakeHoles(polygons, holed)) return std::nullopt;
  return holed;
}

// The run ends with the last polygon that the last picture drew too, and before one that alone would make too large a
// hole, such as a window over the whole screen that fades in.
std::optional<Batcher::Holed> Batcher::HoldingRunFrom(std::span<const Polygon> polygons, std::size_t from) const {
  const float screen = AreaOf(Screen());
  const auto isTooLarge = [&](const Polygon& polygon) {
    return AreaOf(Intersection(polygon.bounds, Screen())) > screen * kMostPatchedScreens;
  };
  // It starts with the first polygon that the last picture drew too, back to one that it cannot hold or make a hole
  // for, such as water that drifts under the whole screen.
  std::size_t first = from;
  for (std::size_t index = from; index-- > 0;) {
    const Polygon& polygon = polygons[index];
    if (!polygon.isLasting || (_isInLast[index] == 0 && isTooLarge(polygon))) break;
    if (_isInLast[index] != 0) first = index;
  }
  std::size_t end = first;
  for (std::size_t index = first; index < polygons.size(); ++index) {
    const Polygon& polygon = polygons[index];
    if (!polygon.isLasting) break;
    if (_isInLast[index] != 0) {
      end = index + 1;
    } else if (isTooLarge(polygon)) {
      break;
    }
  }
  Holed holed{.run = {.first = first, .count = end - first}};
  holed.isHeld.assign(_isInLast.begin() + static_cast<std::ptrdiff_t>(first),
                      _isInLast.begin() + static_cast<std::ptrdiff_t>(end));
  const auto held = static_cast<std::size_t>(std::ranges::count(holed.isHeld, 1));
  if (held < kLeastKeptPolygons || HeldArea(polygons, holed) < screen * kLeastLaidScreens) return std::nullopt;
  if (!MakeHoles(polygons, holed)) return std::nullopt;
  return holed;
}

float Batcher::HeldArea(std::span<const Polygon> polygons, const Holed& holed) {
  float area = 0;
  for (std::size_t index = 0; index < holed.isHeld.size(); ++index) {
    if (holed.isHeld[index] != 0) area += AreaOf(polygons[holed.run.first + index].bounds);
  }
  return area;
}

// Holes that overlap are merged, so that no pixel is drawn in two, and so are those nearest one another while there are
// too many. Drawing in them costs their area and that of all the run draws there again.
bool Batcher::MakeHoles(std::span<const Polygon> polygons, Holed& holed) const {
  const Rect screen = Screen();
  const auto run = polygons.subspan(holed.run.first, holed.run.count);
  std::vector<Rect>& holes = holed.holes;
  holes.clear();
  holed.run.area = 0;
  const std::vector<std::pair<std::size_t, Rect>> covers = OpaqueRectanglesFrom(polygons, holed.run.first);
  // What an opaque rectangle drawn after it fills in every pixel shows nowhere, so it needs no hole.
  const auto isHidden = [&](std::size_t at, const Rect& bounds) {
    const Rect pixels{glm::floor(bounds.min), glm::ceil(bounds.max)};
    return std::ranges::any_of(covers, [&](const std::pair<std::size_t, Rect>& cover) {
      const Rect& filled = cover.second;
      return cover.first > at && filled.min.x <= pixels.min.x && filled.min.y <= pixels.min.y &&
             pixels.max.x <= filled.max.x && pixels.max.y <= filled.max.y;
    });
  };
  for (std::size_t index = 0; index < run.size(); ++index) {
    holed.run.area += AreaOf(run[index].bounds);
    if (holed.isHeld[index] != 0 || isHidden(holed.run.first + index, run[index].bounds)) continue;
    const Rect hole = Intersection(screen, {glm::floor(run[index].bounds.min), glm::ceil(run[index].bounds.max)});
    if (AreaOf(hole) > 0) holes.push_back(hole);
  }
  if (!MergeHoles(run, holes, kMostHoleCalls)) return false;
  float area = 0;
  float cost = 0;
  for (const Rect& hole : holes) {
    area += AreaOf(hole);
    cost += AreaOf(hole);
    for (const Polygon& polygon : run) cost += AreaOf(Intersection(polygon.bounds, hole));
  }

  return area <= AreaOf(screen) * kMostPatchedScreens && cost < HeldArea(polygons, holed);
}

bool Batcher::MergeHoles(std::span<const Polygon> run, std::vector<Rect>& holes, int mostCalls) {
  const auto merged = [](const Rect& a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; };
  const auto mergeAt = [&](std::size_t a, std::size_t b) {
    holes[a] = merged(holes[a], holes[b]);
    holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(b));
  };
  // The pair that overlaps, or else the one whose merging adds least, while there are too many.
  const auto mergeOne = [&] {
    std::optional<std::pair<std::size_t, std::size_t>> nearest;
    float leastGrowth = 0;
    for (std::size_t a = 0; a < holes.size(); ++a) {
      for (std::size_t b = a + 1; b < holes.size(); ++b) {
        if (holes[a].Overlaps(holes[b])) {
          mergeAt(a, b);
          return true;
        }
        const float growth = AreaOf(merged(holes[a], holes[b])) - AreaOf(holes[a]) - AreaOf(holes[b]);
        if (!nearest || growth < leastGrowth) {
          nearest = std::pair(a, b);
          leastGrowth = growth;
        }
      }
    }
    if (!nearest || holes.size() <= kMostHoles) return false;
    mergeAt(nearest->first, nearest->second);
    return true;
  };
  while (mergeOne()) {
  }
  while (CallsWithin(std::span<const Rect>(holes), run) > mostCalls) {
    if (holes.size() < 2) return false;
    std::size_t a = 0;
    std::size_t b = 1;
    float leastGrowth = std::numeric_limits<float>::max();
    for (std::size_t one = 0; one < holes.size(); ++one) {
      for (std::size_t other = one + 1; other < holes.size(); ++other) {
        const float growth = AreaOf(merged(holes[one], holes[other]));
        if (growth < leastGrowth) {
          a = one;
          b = other;
          leastGrowth = growth;
        }
      }
    }
    mergeAt(a, b);
    while (mergeOne()) {
    }
  }
  return true;
}

std::vector<std::pair<std::size_t, Rect>> Batcher::OpaqueRectanglesFrom(std::span<const Polygon> polygons,
                                                                        std::size_t first) const {
  std::vector<std::pair<std::size_t, Rect>> covers;
  for (std::size_t index = first; index < polygons.size(); ++index) {
    const Polygon& polygon = polygons[index];
    if (!IsOpaqueRectangle(polygon.state, std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount))) {
      continue;
    }
    covers.emplace_back(
        index, FilledPixels(polygon.state.clip ? Intersection(polygon.bounds, *polygon.state.clip) : polygon.bounds));
  }
  return covers;
}

}  // namespace ember
