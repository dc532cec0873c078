#include <algorithm>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/solid_parts.h"

// Lifting onto the kept picture what the same view draws after its run, such as the fog over the town's walking
// figures: choosing what lies clear of all that changes, finding it again in the next pictures, and the holes where it
// has come to lie over something that the kept picture does not hold.

namespace ember {
using namespace batching;
namespace {

/// Holes and the parts of lifted polygons drawn in them take no more draw calls than leave a picture this many, as the
/// last picture took without them, and no more than `kMostLiftingCalls`, so that a picture that opens a window in the
/// meantime stays within bounds. A kept picture drawn anew takes in lifted polygons only after a picture that took
/// `kMostCallsBeforeLifting` at most: they add to the calls that draw the kept picture.
constexpr int kMostCallsWhileLifting = 40;
constexpr int kMostLiftingCalls = 12;
constexpr int kMostCallsBeforeLifting = 32;
/// Holes where lifted polygons lie over others are merged down to this many.
constexpr std::size_t kMostLiftedHoles = 4;
/// A polygon after the kept run is held with it only this far, in pixels, from all that comes between the run and it
/// and that the kept picture does not hold, so that a figure walking near it does not at once come under it.
constexpr float kLiftingMargin = 8;
/// Less than this share of the screen, lifted after the kept run, is not worth the kept picture's being drawn again
/// when one of them changes.
constexpr float kLeastLiftedScreens = 0.05f;

/// A kept picture laid this many pictures in a row with nothing lifted, while what follows its run could be lifted, is
/// drawn anew: what follows it has stayed the same for long enough to be likely to stay so. Each time in a row that it
/// still holds nothing lifted after that, as when the holes that the lifted polygons would take cost too much, the next
/// waits twice as long, up to this many times.
constexpr int kPicturesBeforeLiftingAgain = 12;
constexpr int kMostTimesLiftedInVain = 6;

/// Merges holes that overlap, and then those whose merging adds least while there are more than `most`.
void MergeHolesDownTo(std::vector<Rect>& holes, std::size_t most) {
  const auto merged = [](const Rect& a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; };
  for (bool isMerging = true; isMerging;) {
    isMerging = false;
    std::optional<std::pair<std::size_t, std::size_t>> nearest;
    float leastGrowth = 0;
    for (std::size_t a = 0; a < holes.size() && !isMerging; ++a) {
      for (std::size_t b = a + 1; b < holes.size() && !isMerging; ++b) {
        const float growth = AreaOf(merged(holes[a], holes[b])) - AreaOf(holes[a]) - AreaOf(holes[b]);
        if (holes[a].Overlaps(holes[b])) {
          nearest = std::pair(a, b);
          isMerging = true;
        } else if (!nearest || growth < leastGrowth) {
          nearest = std::pair(a, b);
          leastGrowth = growth;
        }
      }
    }
    if (!isMerging && (!nearest || holes.size() <= most)) break;
    holes[nearest->first] = merged(holes[nearest->first], holes[nearest->second]);
    holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(nearest->second));
    isMerging = true;
  }
}

/// The whole pixels that a polygon within `bounds` may draw on, on the screen.
Rect PixelsOn(const Rect& screen, const Rect& bounds) {
  return Intersection(screen, {glm::floor(bounds.min), glm::ceil(bounds.max)});
}

}  // namespace

// Those lifted are drawn on the kept picture after its run, wherever the run is: drawn anew, moved into the gaps or
// patched; and in the holes, where the run is drawn on the screen.
bool Batcher::LiftAfter(std::span<Polygon> polygons, const KeptUse& use) {
  const auto run = polygons.subspan(use.match.first, use.match.count);
  const std::size_t end = ViewEndAfter(use.match.first + use.match.count, polygons.size());
  const bool isDrawnAnew = use.drawsKept && !_keptMove && !_isKeptPatched;
  // The holes that the last picture took for its lifted polygons count: drawn anew, the kept picture is likely to take
  // them again, beside the calls that draw it.
  if (isDrawnAnew && _lastCalls <= kMostCallsBeforeLifting) {
    LiftWithHoles(polygons, use.match, end);
  } else if (!isDrawnAnew && _kept.lifted.Size() > 0 && !FindLiftedAgain(polygons, use.match, end)) {
    return false;
  }
  // Drawn in the holes, the lifted polygons take calls of their own, which the run's holes have not counted.
  if (_holed && !_lifted.empty() && _liftingCalls == 0) {
    _liftingCalls = CallsWithin(std::span<const Rect>(_holed->holes), std::span<const Polygon>(_lifted));
  }
  if (_holed && !_lifted.empty() &&
      (_liftingCalls > LiftingCallBudget(isDrawnAnew) || !LayAroundHolesWithLifted(run))) {
    if (!isDrawnAnew) return false;
    _liftedAt.clear();
    _lifted.clear();
    _liftingCalls = 0;
    LayAroundHolesWithLifted(run);
  }
  DrawLiftedOnKept(isDrawnAnew);
  if (use.drawsKept) _kept.lifted.Assign(_lifted, _list.vertices);
  for (const std::size_t index : _liftedAt) {
    polygons[index].isHidden = true;
    polygons[index].pieceCount = 0;
  }
  return true;
}

// A kept picture drawn anew while what follows its run was changing, as the fog in the pictures when a window closes,
// or while the picture took too many calls to lift anything, or moved with a panning camera, holds nothing lifted, and
// would go on being laid so for as long as the camera rests, with the fog drawn over it in every picture.
void Batcher::LiftLaterIfLeftOut(std::span<const Polygon> polygons, const KeptUse& use) {
  const bool isLaidAsItIs = !use.drawsKept && !_keptMove && !_isKeptPatched && _laidShift == Vec2(0, 0);
  // Lifted polygons count once they have been found again, not in the picture that drew them.
  if (isLaidAsItIs && _kept.lifted.Size() > 0) _timesLiftedInVain = 0;
  if (!isLaidAsItIs || _kept.isLiftPending || _kept.lifted.Size() > 0) return;
  if (++_kept.laidWithoutLifted < kPicturesBeforeLiftingAgain << _timesLiftedInVain) return;
  if (_lastCalls - _lastLiftingCalls > kMostCallsBeforeLifting) return;
  const std::size_t from = use.match.first + use.match.count;
  if (LiftableFrom(polygons, from, ViewEndAfter(from, polygons.size()), false).at.empty()) return;
  _kept.isLiftPending = true;
  _kept.laidWithoutLifted = 0;
  _timesLiftedInVain = std::min(_timesLiftedInVain + 1, kMostTimesLiftedInVain);
}

// The kept picture's use holds, moved by as much as its run, or not at all: a figure that has walked under the fog
// since is drawn in a hole.
bool Batcher::FindLiftedAgain(std::span<const Polygon> polygons, const Match& run, std::size_t end) {
  const Vec2 by = _keptMove ? Vec2(*_keptMove) : _laidShift;
  std::optional<LiftedAgain> again = LiftedAgainIn(polygons, run.first + run.count, end, by);
  if (!again) return false;
  _liftedAt = std::move(again->at);
  for (const std::size_t index : _liftedAt) _lifted.push_back(polygons[index]);
  return again->overlaps.empty() || MakeHolesUnderLifted(polygons, run, again->overlaps, false);
}

void Batcher::DrawLiftedOnKept(bool isDrawnAnew) {
  if (isDrawnAnew) {
    _keptPolygons.insert(_keptPolygons.end(), _lifted.begin(), _lifted.end());
    return;
  }
  // The parts that a move wiped and drew the run on again have lost the lifted polygons as well.
  std::vector<Rect> parts;
  if (_keptMove) {
    parts = MovedGaps(*_keptMove);
    parts.insert(parts.end(), _movedPatches.begin(), _movedPatches.end());
  }
  if (_isKeptPatched) parts.push_back(_patchedPart);
  for (const Rect& part : parts) {
    for (const Polygon& polygon : _lifted) {
      if (polygon.bounds.Overlaps(part)) AddClipped(_keptPolygons, polygon, part);
    }
  }
}

// Houses after a figure that walks in front of some of them, and the fog over those houses, are lifted with holes
// where they lie over the figure, if those are cheap enough; or else only what lies clear of all that changes.
void Batcher::LiftWithHoles(std::span<const Polygon> polygons, const Match& run, std::size_t end) {
  const std::size_t from = run.first + run.count;
  const std::optional<Holed> holed = _holed;
  const std::vector<Rect> covers = _keptCovers;
  const std::vector<Rect> rest = _keptRest;
  LiftedAgain liftable = LiftableFrom(polygons, from, end, true);
  const auto take = [&] {
    _liftedAt = std::move(liftable.at);
    _lifted.clear();
    for (const std::size_t index : _liftedAt) _lifted.push_back(polygons[index]);
  };
  take();
  if (liftable.overlaps.empty() || MakeHolesUnderLifted(polygons, run, liftable.overlaps, true)) return;
  _holed = holed;
  _keptCovers = covers;
  _keptRest = rest;
  _liftingCalls = 0;
  liftable = LiftableFrom(polygons, from, end, false);
  take();
}

// Where a lifted polygon lies over one that the kept picture does not hold, the kept picture is not laid: in a hole
// there the run is drawn, and then all that comes after it in its own place, the lifted polygons clipped to the hole.
// Holes change nothing of what the kept picture holds, so it may have been moved with the camera before the screen,
// or be moved after it for the next picture. One copied in place of the clear is copied whole and can have none; one
// patched in this picture is given none either, so that a patch and holes never meet in one picture.
bool Batcher::MakeHolesUnderLifted(std::span<const Polygon> polygons, const Match& run, std::span<const Rect> overlaps,
                                   bool isKeptDrawnAnew) {
  if (_kept.clear || _isKeptPatched) return false;
  if (!_holed) {
    const Holed holed{.run = run, .isHeld = std::vector<std::uint8_t>(run.count, 1)};
    if (!UseHeld(polygons, holed, std::nullopt)) return false;
  }
  std::vector<Rect>& holes = _holed->holes;
  const auto drawn = polygons.subspan(run.first, run.count);
  const int callsBefore = CallsWithin(std::span<const Rect>(holes), drawn);
  // The gaps that a kept picture laid shifted with the camera leaves at the screen's edges are drawn whole already:
  // what lies in them needs no hole, and they are not merged with the holes or counted among them.
  const Rect screen = Screen();
  const Rect shown = Intersection(screen, {screen.min + _laidShift, screen.max + _laidShift});
  const auto gapsEnd =
      std::stable_partition(holes.begin(), holes.end(), [&](const Rect& hole) { return !hole.Overlaps(shown); });
  std::vector<Rect> inShown(gapsEnd, holes.end());
  holes.erase(gapsEnd, holes.end());
  for (const Rect& overlap : overlaps) {
    if (const Rect part = Intersection(overlap, shown); AreaOf(part) > 0) inShown.push_back(part);
  }
  MergeHolesDownTo(inShown, kMostLiftedHoles);
  float area = 0;
  for (const Rect& hole : inShown) area += AreaOf(hole);
  holes.insert(holes.end(), inShown.begin(), inShown.end());
  _liftingCalls = CallsWithin(std::span<const Rect>(holes), drawn) - callsBefore +
                  CallsWithin(std::span<const Rect>(holes), std::span<const Polygon>(_lifted));
  if (area > AreaOf(screen) * kMostPatchedScreens || _liftingCalls > LiftingCallBudget(isKeptDrawnAnew)) return false;
  return LayAroundHolesWithLifted(drawn);
}

// A picture that lays the kept picture does not take again the calls that drew it anew in the last picture. Counted,
// they would leave it no room for the holes where a figure has walked under the fog since, and it would draw the kept
// picture anew once more, without the fog. One that draws it anew takes such calls of its own.
int Batcher::LiftingCallBudget(bool isKeptDrawnAnew) const {
  const int lastCalls = isKeptDrawnAnew ? _lastCalls : _lastCallsAfterKept;
  return std::clamp(kMostCallsWhileLifting - (lastCalls - _lastLiftingCalls), 0, kMostLiftingCalls);
}

void Batcher::CutLiftedToHoles(std::span<Polygon> polygons) {
  if (!_holed) return;
  for (const std::size_t index : _liftedAt) {
    Polygon& polygon = polygons[index];
    polygon.firstPiece = static_cast<std::uint32_t>(_pieces.size());
    for (const Rect& hole : _holed->holes) {
      if (polygon.bounds.Overlaps(hole)) AddClipped(_pieces, polygon, hole);
    }
    polygon.pieceCount = static_cast<std::uint32_t>(_pieces.size()) - polygon.firstPiece;
  }
}

// The parts in which the kept picture is laid around the holes take in the cells that the lifted polygons draw on.
bool Batcher::LayAroundHolesWithLifted(std::span<const Polygon> run) {
  CutBySolidAround(Screen(), _keptFilled, _holed->holes, _keptCovers, _keptRest);
  KeepRestWhereDrawn(run);
  return _keptCovers.size() + _keptRest.size() < run.size();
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
