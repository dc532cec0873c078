#include <algorithm>
#include <cstring>
#include <limits>
#include <ranges>
#include <utility>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/solid_parts.h"

// Finding the run of polygons that the kept picture holds among a new picture's, in place or moved by a panning
// camera, and drawing only what a move brings in.

namespace ember {
namespace {

/// The whole pixels that a polygon within `bounds` may draw on, on the screen.
Rect PixelsOn(const Rect& screen, const Rect& bounds) {
  return batching::Intersection(screen, {glm::floor(bounds.min), glm::ceil(bounds.max)});
}

/// How far, in pixels, a corner of a moved polygon may lie from where the kept one's would be after the move, by
/// rounding: far less than a step of the driver's grid of positions.
constexpr float kMoveTolerance = 1.0f / 1024;
/// How many polygons at the start of a pass are looked at to find how far the kept run has moved.
constexpr std::size_t kMostLookedForMove = 512;
/// Holes around what the kept picture does not hold are merged down to this many.
constexpr std::size_t kMostHoles = 4;
/// What is drawn in the holes is clipped to each, and so takes draw calls of its own: about one for each change of
/// state from one polygon to the next in a hole. Holes that would take more are merged, or not made.
constexpr int kMostHoleCalls = 6;
/// A polygon after the kept run is held with it only this far, in pixels, from all that comes between the run and it
/// and that the kept picture does not hold, so that a figure walking near it does not at once come under it.
constexpr float kLiftingMargin = 8;
/// Less than this share of the screen, lifted after the kept run, is not worth the kept picture's being drawn again
/// when one of them changes.
constexpr float kLeastLiftedScreens = 0.05f;
/// Of those, how many that look alike are tried for each of the kept run's, and how many moves are tried in all.
constexpr std::size_t kMostAlikeTried = 4;
constexpr std::size_t kMostMovesTried = 4;
/// How far on a polygon of the kept run is looked for, moved, when it does not come where it should.
constexpr std::size_t kMostLookedAhead = 32;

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
  const auto calls = [&] {
    int count = 0;
    for (const Rect& hole : holes) {
      const DrawState* before = nullptr;
      for (const Polygon& polygon : run) {
        if (!polygon.bounds.Overlaps(hole)) continue;
        if (!before || *before != polygon.state) ++count;
        before = &polygon.state;
      }
    }
    return count;
  };
  while (calls() > mostCalls) {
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

std::optional<Batcher::Move> Batcher::MovedKeptRunIn(std::span<const Polygon> polygons) {
  const Run& kept = _kept.run;
  // The polygons at the start of the pass that look like one of the first of the kept run tell how far the picture may
  // have moved; many look alike, such as the tiles of a floor, so each move is tried until one holds for all.
  // Sorted by look and then by place, so that those alike lie together, first to last.
  std::vector<std::pair<std::uint64_t, std::size_t>>& withLook = _withLook;
  withLook.clear();
  for (std::size_t index = 0; index < std::min(polygons.size(), kMostLookedForMove); ++index) {
    const Polygon& polygon = polygons[index];
    withLook.emplace_back(LookOf(polygon.state, std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount)),
                          index);
  }
  std::ranges::sort(withLook);
  std::vector<Vec2> tried;
  _movesTried.clear();
  for (std::size_t index = 0; index < kept.Size() && tried.size() < kMostMovesTried; ++index) {
    const auto corners = std::span(&kept.corners[kept.firstCorners[index]], kept.cornerCounts[index]);
    const std::uint64_t look = LookOf(kept.states[index], corners);
    const auto found = std::ranges::lower_bound(withLook, look, {}, &std::pair<std::uint64_t, std::size_t>::first);
    const auto mostAlike = found + std::min(static_cast<std::ptrdiff_t>(kMostAlikeTried), withLook.end() - found);
    const auto alikeEnd = std::find_if(found, mostAlike, [&](const auto& entry) { return entry.first != look; });
    for (const std::size_t alike : std::ranges::subrange(found, alikeEnd) | std::views::values) {
      const Vec2 by = glm::round(_list.vertices[polygons[alike].firstCorner].position - corners[0].position);
      if (by == Vec2(0, 0) || std::ranges::find(tried, by) != tried.end() || !IsMoved(polygons[alike], index, by)) {
        continue;
      }
      tried.push_back(by);
      // A run drawn over the clear starts the pass; one laid over what comes before it starts where the first of the
      // kept run that still shows comes again.
      const std::optional<std::size_t> first = _kept.clear ? 0 : FirstMovedIn(polygons, by);
      if (!first) continue;
      if (std::optional<Move> move = KeptRunMovedBy(polygons, *first, by, 0)) return move;
      _movesTried.emplace_back(by, *first);
      if (tried.size() == kMostMovesTried) break;
    }
  }
  return std::nullopt;
}

// Over the clear the kept picture is copied whole, with no holes for what did not move with the rest.
std::optional<Batcher::Move> Batcher::PassingMovedKeptRunIn(std::span<const Polygon> polygons,
                                                            std::size_t mostPassedOver) const {
  if (_kept.clear) return std::nullopt;
  std::optional<Move> best;
  for (const auto& [by, first] : _movesTried) {
    if (best && best->passedOver == 0) break;
    const std::size_t most = best ? best->passedOver - 1 : mostPassedOver;
    if (std::optional<Move> move = KeptRunMovedBy(polygons, first, by, most)) best = std::move(move);
  }
  return best;
}

// Each polygon of the kept run either comes again, moved, or has gone from where the moved picture shows; each one in
// between that is not in the kept run lies wholly in the gap that the move leaves, where all are drawn anew. Of those
// that break the order, a polygon of the kept run that does not come again a little further on has changed or gone,
// such as a figure that has walked on, and the others before it are new, such as the figure where it is now.
std::optional<Batcher::Move> Batcher::KeptRunMovedBy(std::span<const Polygon> pass, std::size_t first, Vec2 by,
                                                     std::size_t mostPassedOver) const {
  const std::span polygons = pass.subspan(first);
  const Run& kept = _kept.run;
  const Rect screen = Screen();
  const Rect shown = Intersection(screen, {screen.min + by, screen.max + by});
  if (AreaOf(shown) <= 0) return std::nullopt;
  Move move{.by = by, .first = first};
  // A polygon with no area draws nothing; cut down to nothing it may have a corner more or less than before.
  const auto comesIn = [&] {
    return move.count < polygons.size() && polygons[move.count].isLasting &&
           (AreaOf(polygons[move.count].bounds) <= 0 || !polygons[move.count].bounds.Overlaps(shown));
  };
  const auto take = [&](bool isHeld) {
    if (isHeld) move.area += AreaOf(polygons[move.count].bounds);
    move.isHeld.push_back(isHeld ? 1 : 0);
    ++move.count;
  };
  const auto passOver = [&] { return ++move.passedOver <= mostPassedOver; };
  for (std::size_t index = 0; index < kept.Size();) {
    const Rect movedBounds{kept.bounds[index].min + by, kept.bounds[index].max + by};
    if (move.count < polygons.size() && IsMoved(polygons[move.count], index, by)) {
      take(true);
      ++index;
    } else if (AreaOf(kept.bounds[index]) <= 0 || !movedBounds.Overlaps(shown)) {
      ++index;
    } else if (comesIn()) {
      take(true);
    } else if (mostPassedOver == 0) {
      return std::nullopt;
    } else if (const std::optional<std::size_t> again = MovedAgainAfter(polygons, move.count, index, by)) {
      // One drawn with a mask must be drawn whole, and cannot be left to a hole.
      while (move.count < *again) {
        if (comesIn()) {
          take(true);
        } else if (polygons[move.count].isLasting && passOver()) {
          take(false);
        } else {
          return std::nullopt;
        }
      }
    } else if (passOver()) {
      move.stale.push_back(Intersection(shown, {glm::floor(movedBounds.min), glm::ceil(movedBounds.max)}));
      ++index;
    } else {
      return std::nullopt;
    }
  }
  // Those that come in after the last of the kept run join the run.
  while (comesIn()) take(true);
  const float least = AreaOf(screen) * (_kept.clear ? kLeastCopiedScreens : kLeastLaidScreens);
  if (move.count < kLeastKeptPolygons || move.area < least) return std::nullopt;
  return move;
}

std::optional<std::size_t> Batcher::MovedAgainAfter(std::span<const Polygon> polygons, std::size_t from,
                                                    std::size_t index, Vec2 by) const {
  const std::size_t end = std::min(polygons.size(), from + kMostLookedAhead);
  for (std::size_t at = from + 1; at < end; ++at) {
    if (IsMoved(polygons[at], index, by)) return at;
  }
  return std::nullopt;
}

std::optional<std::size_t> Batcher::FirstMovedIn(std::span<const Polygon> polygons, Vec2 by) const {
  const Run& kept = _kept.run;
  const Rect screen = Screen();
  const Rect shown = Intersection(screen, {screen.min + by, screen.max + by});
  std::size_t first = 0;
  while (first < kept.Size() && !Rect{kept.bounds[first].min + by, kept.bounds[first].max + by}.Overlaps(shown)) {
    ++first;
  }
  if (first == kept.Size()) return std::nullopt;
  for (std::size_t index = 0; index < polygons.size(); ++index) {
    if (IsMoved(polygons[index], first, by)) return index;
  }
  return std::nullopt;
}

bool Batcher::Run::HoldsMoved(std::size_t index, const Polygon& polygon, std::span<const ScreenVertex> vertices,
                              Vec2 by) const {
  if (!polygon.isLasting || polygon.state.clip || polygon.state != states[index] ||
      polygon.cornerCount != cornerCounts[index]) {
    return false;
  }
  for (std::uint32_t corner = 0; corner < polygon.cornerCount; ++corner) {
    const ScreenVertex& now = vertices[polygon.firstCorner + corner];
    const ScreenVertex& before = corners[firstCorners[index] + corner];
    const Vec2 off = glm::abs(now.position - (before.position + by));
    if (now.uv != before.uv || now.color != before.color || std::max(off.x, off.y) > kMoveTolerance) return false;
  }
  return true;
}

bool Batcher::IsMoved(const Polygon& polygon, std::size_t index, Vec2 by) const {
  return _kept.run.HoldsMoved(index, polygon, _list.vertices, by);
}

// The moved picture leaves columns at one side and rows at the top or the bottom; the rows stop short of the columns,
// so that no pixel is drawn on twice.
std::vector<Rect> Batcher::MovedGaps(Vec2 by) const {
  const Rect screen = Screen();
  const Rect shown = Intersection(screen, {screen.min + by, screen.max + by});
  std::vector<Rect> gaps;
  for (const Rect& gap :
       {by.x > 0 ? Rect{screen.min, {shown.min.x, screen.max.y}} : Rect{{shown.max.x, screen.min.y}, screen.max},
        by.y > 0 ? Rect{{shown.min.x, screen.min.y}, {shown.max.x, shown.min.y}}
                 : Rect{{shown.min.x, shown.max.y}, {shown.max.x, screen.max.y}}}) {
    if (AreaOf(gap) > 0) gaps.push_back(gap);
  }
  return gaps;
}

// The patched parts are wiped to nothing, which the kept picture starts from when it is laid over what comes before it.
void Batcher::FillMovedGaps(std::span<const Polygon> run, const Move& moved, std::span<const Rect> patched) {
  std::vector<Polygon> held;
  for (std::size_t index = 0; index < run.size(); ++index) {
    if (moved.isHeld[index] != 0) held.push_back(run[index]);
  }
  for (const Rect& gap : MovedGaps(moved.by)) {
    for (const Polygon& polygon : held) {
      if (polygon.bounds.Overlaps(gap)) AddClipped(_keptPolygons, polygon, gap);
    }
  }
  for (const Rect& part : patched) AddPatch(_keptPolygons, part, Rgba{0, 0, 0, 0}, held);
}

// The holes lie where the moved picture shows, apart from the gaps that it leaves, which are drawn anew as well.
bool Batcher::MakeMovedHoles(std::span<const Polygon> run, const Move& moved, std::vector<Rect>& holes) const {
  const Rect screen = Screen();
  const Rect shown = Intersection(screen, {screen.min + moved.by, screen.max + moved.by});
  holes = moved.stale;
  for (std::size_t index = 0; index < run.size(); ++index) {
    if (moved.isHeld[index] != 0) continue;
    const Rect& bounds = run[index].bounds;
    const Rect hole = Intersection(shown, {glm::floor(bounds.min), glm::ceil(bounds.max)});
    if (AreaOf(hole) > 0) holes.push_back(hole);
  }
  std::erase_if(holes, [](const Rect& hole) { return AreaOf(hole) <= 0; });
  if (!MergeHoles(run, holes, kMostMovedHoleCalls)) return false;
  float area = 0;
  for (const Rect& hole : holes) area += AreaOf(hole);
  return area <= AreaOf(screen) * kMostPatchedScreens;
}

std::size_t Batcher::ViewEndAfter(std::size_t from, std::size_t passEnd) const {
  const auto end = std::ranges::lower_bound(_viewEnds, from);
  return end == _viewEnds.end() ? passEnd : std::min(*end, passEnd);
}

// Lifted above what it does not hold, a polygon must not fall on any pixel of those: what is drawn where nothing
// overlaps comes out the same in any order. One that the last picture did not draw is likely to change again.
Batcher::LiftedAgain Batcher::LiftableFrom(std::span<const Polygon> polygons, std::size_t from, std::size_t end,
                                           bool isOverlapping) const {
  const Rect screen = Screen();
  // Those that the kept picture does not hold, grown by the margin where they changed since the last picture.
  std::vector<Rect> notHeld;
  LiftedAgain liftable;
  std::vector<std::size_t>& lifted = liftable.at;
  float area = 0;
  for (std::size_t index = from; index < end; ++index) {
    const Polygon& polygon = polygons[index];
    // A mask changes how all after it is drawn.
    if (!polygon.isLasting) break;
    const Rect pixels = PixelsOn(screen, polygon.bounds);
    if (AreaOf(pixels) <= 0) continue;
    const auto isUnder = [&](const Rect& other) { return other.Overlaps(pixels); };
    if (_isInLast[index] != 0 && (isOverlapping || std::ranges::none_of(notHeld, isUnder))) {
      lifted.push_back(index);
      area += AreaOf(pixels);
      for (const Rect& other : notHeld) {
        if (other.Overlaps(pixels)) liftable.overlaps.push_back(Intersection(other, pixels));
      }
    } else {
      const float margin = _isInLast[index] != 0 || isOverlapping ? 0 : kLiftingMargin;
      notHeld.push_back({pixels.min - margin, pixels.max + margin});
    }
  }
  if (area < AreaOf(screen) * kLeastLiftedScreens) liftable = {};
  return liftable;
}

// A lifted polygon that the move has taken off the screen is gone; one that has not must come again, in order.
std::optional<Batcher::LiftedAgain> Batcher::LiftedAgainIn(std::span<const Polygon> polygons, std::size_t from,
                                                           std::size_t end, Vec2 by) const {
  const Run& lifted = _kept.lifted;
  const Rect screen = Screen();
  const Rect shown = Intersection(screen, {screen.min + by, screen.max + by});
  std::size_t next = 0;
  const auto passGone = [&] {
    while (next < lifted.Size() && by != Vec2(0, 0) &&
           !Rect{lifted.bounds[next].min + by, lifted.bounds[next].max + by}.Overlaps(shown)) {
      ++next;
    }
  };
  std::vector<Rect> notHeld;
  LiftedAgain again;
  passGone();
  for (std::size_t index = from; index < end && next < lifted.Size(); ++index) {
    const Polygon& polygon = polygons[index];
    const Rect pixels = PixelsOn(screen, polygon.bounds);
    if (IsLiftedAgain(polygon, next, by)) {
      for (const Rect& other : notHeld) {
        if (other.Overlaps(pixels)) again.overlaps.push_back(Intersection(other, pixels));
      }
      again.at.push_back(index);
      ++next;
      passGone();
      continue;
    }
    if (!polygon.isLasting) return std::nullopt;
    if (AreaOf(pixels) > 0) notHeld.push_back(pixels);
  }
  if (next < lifted.Size()) return std::nullopt;
  return again;
}

bool Batcher::IsLiftedAgain(const Polygon& polygon, std::size_t index, Vec2 by) const {
  const Run& lifted = _kept.lifted;
  if (by == Vec2(0, 0)) return lifted.CommonLength(index, std::span(&polygon, 1), _list.vertices) == 1;
  return lifted.HoldsMoved(index, polygon, _list.vertices, by);
}

}  // namespace ember
