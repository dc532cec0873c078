#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"

// The kept picture under a panning camera: finding how far its run has moved among a new picture's polygons, and
// moving it by as much, or laying it shifted, with only what the move brings in at the edges drawn anew, and holes
// around what did not move with the rest.

namespace ember {
using namespace batching;
namespace {

/// How far, in pixels, a corner of a moved polygon may lie from where the kept one's would be after the move, by
/// rounding: far less than a step of the driver's grid of positions.
constexpr float kMoveTolerance = 1.0f / 1024;
/// A kept picture that follows the camera has been drawn already: laid shifted or moved, it costs only where its run
/// draws, and so it is worth following for less of the screen than it is worth drawing.
constexpr float kLeastFollowedScreens = 0.5f;
/// How many polygons about where the kept run came in the last picture are looked at to find how far it has moved.
constexpr std::size_t kMostLookedForMove = 512;
/// Of those, how many that look alike are tried for each of the kept run's, and how many moves are tried in all.
constexpr std::size_t kMostAlikeTried = 4;
constexpr std::size_t kMostMovesTried = 4;
/// How far on a polygon of the kept run is looked for, moved, when it does not come where it should.
constexpr std::size_t kMostLookedAhead = 32;
/// The gaps that a kept picture laid shifted with the camera leaves are drawn on the screen, each polygon clipped to
/// them, in about one draw call for each change of state from one polygon to the next in a gap; and as many again on
/// the kept picture when it is moved. Gaps that would take more are drawn on the kept picture alone, before the screen.
constexpr int kMostGapCalls = 16;
/// Drawn for a pan, the kept picture is laid shifted in the pictures after, where it costs a copy wherever its run
/// draws instead of drawing the run: worth it for a run of less than a screen too, such as the town seen near the map's
/// edge with water about it, or without the figures that walk in it.
constexpr float kLeastDrawnForPanScreens = 0.8f;
/// How many polygons may be passed over in finding how far the run of a kept picture drawn for a pan a picture ago has
/// moved, to draw it again with what moved with the camera: as many again as a move that is followed may pass over.
constexpr std::size_t kMostPassedOverAfterPan = 48;

}  // namespace

std::optional<Batcher::Move> Batcher::MovedKeptRunIn(std::span<const Polygon> polygons) {
  const Run& kept = _kept.run;
  // The polygons about where the kept run came last that look like one of the first of the kept run tell how far the
  // picture may have moved; many look alike, such as the tiles of a floor, so each move is tried until one holds for
  // all. The run comes again about where it came, give or take what has come in or gone before it: a town may come
  // after hundreds of polygons that change in every picture. Sorted by look and then by place, so that those alike
  // lie together, first to last.
  std::vector<std::pair<std::uint64_t, std::size_t>>& withLook = _withLook;
  withLook.clear();
  const std::size_t from = _keptRunAt > kMostLookedForMove / 2 ? _keptRunAt - kMostLookedForMove / 2 : 0;
  for (std::size_t index = from; index < std::min(polygons.size(), from + kMostLookedForMove); ++index) {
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
  if (move.count < kLeastKeptPolygons || move.area < AreaOf(screen) * kLeastFollowedScreens) return std::nullopt;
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

// A picture laid over what comes before it is laid where it was drawn, shifted by the move, and the run is drawn on the
// screen in the gaps that this leaves, and in holes around what did not move with the rest. Without a GPU, laying a
// picture that the driver has just drawn on costs about as much as drawing the town, even in the picture after: while
// the camera pans and the gaps are small, the kept picture is left as it is, and else it is moved and drawn on after
// the screen, for the next picture. Moved, it holds only what it held that moved with the rest, and what came in.
std::optional<Batcher::KeptUse> Batcher::MoveKept(std::span<const Polygon> polygons, const Move& moved) {
  const auto run = polygons.subspan(moved.first, moved.count);
  const Match match{.first = moved.first, .count = moved.count, .area = moved.area};
  // Around what has not moved with the rest, and where the moved picture shows what is no longer drawn so.
  std::vector<Rect> holes;
  if (moved.passedOver > 0 && !MakeMovedHoles(run, moved, holes)) return std::nullopt;
  const int holeCalls = CallsWithin(std::span<const Rect>(holes), run);
  const std::vector<Rect> gaps = _kept.clear ? std::vector<Rect>{} : MovedGaps(moved.by);
  const int gapCalls = CallsWithin(std::span<const Rect>(gaps), run);
  if (!_kept.clear) {
    float gapArea = 0;
    for (const Rect& gap : gaps) gapArea += AreaOf(gap);
    // While the camera pans, the kept picture is left as it is for as long as the gaps are small.
    const bool isLeft = moved.by != _shiftBefore && gapArea <= AreaOf(Screen()) * kMostPatchedScreens;
    // Moved, the kept picture is drawn on in the gaps and the holes as well.
    const int calls = isLeft ? gapCalls + holeCalls : 2 * (gapCalls + holeCalls) + static_cast<int>(holes.size());
    Holed holed{.run = match, .isHeld = moved.isHeld, .holes = gaps};
    holed.holes.insert(holed.holes.end(), holes.begin(), holes.end());
    if (calls <= kMostGapCalls + (holes.empty() ? 0 : kMostMovedHoleCalls) &&
        UseHeld(polygons, std::move(holed), std::nullopt)) {
      _laidShift = moved.by;
      if (isLeft) {
        _keptShift = moved.by;
        return KeptUse{.match = match, .drawsKept = false};
      }
      _isKeptDrawnAfter = true;
    } else if (moved.passedOver > 0 && !LayMovedAroundNew(polygons, moved, gapCalls + 2 * holeCalls)) {
      return std::nullopt;
    }
  }
  FillMovedGaps(run, moved, holes);
  _movedPatches = std::move(holes);
  _keptMove = Vec2i(moved.by);
  std::vector<Polygon> held;
  for (std::size_t index = 0; index < run.size(); ++index) {
    if (moved.isHeld[index] != 0) held.push_back(run[index]);
  }
  _kept.run.Assign(held, _list.vertices);
  return KeptUse{.match = match, .drawsKept = true};
}

// Moved and drawn on first, the kept picture is laid in place, with holes around what it does not hold.
bool Batcher::LayMovedAroundNew(std::span<const Polygon> polygons, const Move& moved, int keptCalls) {
  const auto run = polygons.subspan(moved.first, moved.count);
  std::vector<Rect> holes;
  for (std::size_t index = 0; index < run.size(); ++index) {
    if (moved.isHeld[index] != 0) continue;
    const Rect& bounds = run[index].bounds;
    const Rect hole = Intersection(Screen(), {glm::floor(bounds.min), glm::ceil(bounds.max)});
    if (AreaOf(hole) > 0) holes.push_back(hole);
  }
  if (!MergeHoles(run, holes, kMostMovedHoleCalls) ||
      keptCalls + CallsWithin(std::span<const Rect>(holes), run) > kMostGapCalls + kMostMovedHoleCalls) {
    return false;
  }
  if (holes.empty()) return true;
  return UseHeld(polygons,
                 {.run = {.first = moved.first, .count = moved.count, .area = moved.area},
                  .isHeld = moved.isHeld,
                  .holes = std::move(holes)},
                 std::nullopt)
      .has_value();
}

// A kept picture that followed the camera and then could not stand in for its run, as when a figure has walked under
// the fog that it holds, would leave the town drawn whole until the camera rests. Drawn again after the screen with
// what moved with the camera, it is laid shifted from the next picture on, when the driver has finished drawing on it.
std::optional<Batcher::Followed> Batcher::FollowedRun(const KeptUse& use) const {
  const bool isFollowing = _keptMove.has_value() || _laidShift != Vec2(0, 0);
  if (!isFollowing || _kept.clear) return std::nullopt;
  Followed followed{.run = use.match, .mayFollowAgain = true};
  if (_holed && _holed->run.first == use.match.first && _holed->isHeld.size() == use.match.count) {
    followed.isHeld = _holed->isHeld;
  } else {
    followed.isHeld.assign(use.match.count, 1);
  }
  return followed;
}

bool Batcher::DrawKeptForPan(std::uint64_t keptStamp, std::span<const Polygon> polygons, const Followed& followed) {
  ResetKeptUse();
  const auto run = polygons.subspan(followed.run.first, followed.run.count);
  for (std::size_t index = 0; index < run.size(); ++index) {
    if (followed.isHeld[index] != 0) _keptPolygons.push_back(run[index]);
  }
  _kept = {.stamp = keptStamp, .size = _list.size, .isLiftPending = true, .mayFollowAgain = followed.mayFollowAgain};
  _kept.run.Assign(_keptPolygons, _list.vertices);
  _keptRunAt = followed.run.first;
  _isKeptDrawnAfter = true;
  return true;
}

// The batcher still knows the run that a lost kept picture held, and so how far it has moved.
void Batcher::NoteMovesOfLostKept(std::span<const Polygon> polygons) {
  if (_kept.stamp == 0 || _kept.clear || _kept.size != _list.size || _kept.run.Size() == 0) return;
  if (const std::optional<Move> move = MovedKeptRunIn(polygons)) {
    _movesTried.insert(_movesTried.begin(), {move->by, move->first});
  }
}

// The first move tried is that of the first polygons of the kept run that look alike and lie as they did. A kept
// picture drawn for the pan is drawn again for it only when the renderer has lost it, or once, in the very next
// picture, when it cannot follow the camera for what did not move with it.
std::optional<Batcher::Followed> Batcher::RunToFollowAgain(std::span<const Polygon> polygons,
                                                           std::uint64_t keptStamp) const {
  const bool isLost = _kept.stamp != keptStamp;
  if (_kept.stamp == 0 || _kept.clear) return std::nullopt;
  if (_kept.isLiftPending && !isLost) return _mayFollowAgain ? RunMovedWithCamera(polygons) : std::nullopt;
  if (_movesTried.empty()) return std::nullopt;
  const std::size_t first = _movesTried.front().second;
  const std::size_t end = ViewEndAfter(first + 1, polygons.size());
  Followed followed{.run = {.first = first}, .mayFollowAgain = true};
  for (std::size_t index = first; index < end && polygons[index].isLasting; ++index) {
    followed.run.area += AreaOf(Intersection(Screen(), polygons[index].bounds));
    ++followed.run.count;
  }
  if (followed.run.count < kLeastKeptPolygons || followed.run.area < AreaOf(Screen()) * kLeastDrawnForPanScreens) {
    return std::nullopt;
  }
  followed.isHeld.assign(followed.run.count, 1);
  return followed;
}

// Drawn for the pan a picture ago, the kept picture holds what has changed since it was drawn before, such as a flag
// raised as the pan began, which moves with the camera from then on, and what changes in every picture, such as figures
// that walk: those it shows where they no longer are, and they take holes on both sides. Of its move, what has moved
// with the camera since is what it holds from now on.
std::optional<Batcher::Followed> Batcher::RunMovedWithCamera(std::span<const Polygon> polygons) const {
  const std::optional<Move> moved = PassingMovedKeptRunIn(polygons, kMostPassedOverAfterPan);
  if (!moved) return std::nullopt;
  Followed followed{.run = {.first = moved->first, .count = moved->count}, .isHeld = moved->isHeld};
  const auto run = polygons.subspan(moved->first, moved->count);
  for (std::size_t index = 0; index < run.size(); ++index) {
    if (moved->isHeld[index] != 0) followed.run.area += AreaOf(Intersection(Screen(), run[index].bounds));
  }
  if (followed.run.area < AreaOf(Screen()) * kLeastDrawnForPanScreens) return std::nullopt;
  return followed;
}

}  // namespace ember
