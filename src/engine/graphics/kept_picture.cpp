#include <algorithm>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/solid_parts.h"

// Using the kept picture in place of the run it holds: drawing it anew, moving or patching it, laying it around holes,
// and keeping the night lights' layer from one picture to the next.

namespace ember {
using namespace batching;
namespace {

/// A solid part of the kept picture narrower than this is laid with the rest.
constexpr float kLeastSolidSide = 64;
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

/// The kept picture is drawn again with a longer run when that adds this many screens.
constexpr float kLeastKeptGrowth = 0.25f;
/// The gaps that a kept picture laid shifted with the camera leaves are drawn on the screen, each polygon clipped to
/// them, in about one draw call for each change of state from one polygon to the next in a gap; and as many again on
/// the kept picture when it is moved. Gaps that would take more are drawn on the kept picture alone, before the screen.
constexpr int kMostGapCalls = 16;

/// Under a panning camera, how many polygons of the kept run and of the new one may be passed over as not moved with
/// the rest, such as figures that walk and smoke that drifts.
constexpr std::size_t kMostPassedOver = 24;

/// Holes and the parts of lifted polygons drawn in them take no more draw calls than leave a picture this many, as the
/// last picture took without them, and no more than `kMostLiftingCalls`, so that a picture that opens a window in the
/// meantime stays within bounds. A kept picture drawn anew takes in lifted polygons only after a picture that took
/// `kMostCallsBeforeLifting` at most: they add to the calls that draw the kept picture.
constexpr int kMostCallsWhileLifting = 40;
constexpr int kMostLiftingCalls = 12;
constexpr int kMostCallsBeforeLifting = 32;
/// Holes where lifted polygons lie over others are merged down to this many.
constexpr std::size_t kMostLiftedHoles = 4;

/// The side, in pixels, of the cells in which the kept picture is laid only where what it holds draws.
constexpr int kDrawnCellSide = 32;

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

}  // namespace

void Batcher::ResetKeptUse() {
  _keptPolygons.clear();
  _keptMove.reset();
  _isKeptPatched = false;
  _laidAt.reset();
  _keptCovers.clear();
  _holed.reset();
  _laidShift = Vec2(0, 0);
  _isKeptDrawnAfter = false;
  _keptShift = Vec2(0, 0);
  _liftedAt.clear();
  _lifted.clear();
  _liftingCalls = 0;
  _movedPatches.clear();
}

bool Batcher::UseKept(std::uint64_t keptStamp) {
  _shiftBefore = _keptShift;
  ResetKeptUse();
  const bool isPossible =
      keptStamp != 0 && !_passStarts.empty() && _list.passes[0].target == PassTarget::Screen && _list.passes[0].clear;
  const std::size_t end = !isPossible ? 0 : _passStarts.size() > 1 ? _passStarts[1] : _polygons.size();
  const std::span polygons = std::span(_polygons).first(end);

  const Match repeated = RepeatedRun(polygons);
  _isInLast.assign(polygons.size(), 0);
  for (std::size_t index = 0; index < polygons.size(); ++index) {
    const std::optional<std::size_t> found = _firstInLast.Find(polygons[index].hash);
    _isInLast[index] = found && _last.CommonLength(*found, polygons.subspan(index, 1), _list.vertices) == 1;
  }
  _last.Assign(polygons, _list.vertices);
  _firstInLast.Assign(_last.hashes);
  if (!isPossible) return false;

  std::optional<KeptUse> use = ChooseKept(keptStamp, polygons, repeated);
  if (use && !LiftAfter(polygons, *use)) {
    // What the kept picture holds after its run is not there as it was: it is drawn anew, if at all.
    ResetKeptUse();
    _kept.stamp = 0;
    use = ChooseKept(keptStamp, polygons, repeated);
    if (use && !LiftAfter(polygons, *use)) use.reset();
  }
  if (!use) return false;
  StandIn(polygons, use->match);
  CutLiftedToHoles(polygons);
  return use->drawsKept;
}

// Those lifted are drawn on the kept picture after its run, wherever the run is: drawn anew, moved into the gaps or
// patched; and in the holes, where the run is drawn on the screen.
bool Batcher::LiftAfter(std::span<Polygon> polygons, const KeptUse& use) {
  const auto run = polygons.subspan(use.match.first, use.match.count);
  const std::size_t end = ViewEndAfter(use.match.first + use.match.count, polygons.size());
  const bool isDrawnAnew = use.drawsKept && !_keptMove && !_isKeptPatched;
  if (isDrawnAnew && _lastCalls - _lastLiftingCalls <= kMostCallsBeforeLifting) {
    LiftWithHoles(polygons, use.match, end);
  } else if (!isDrawnAnew && _kept.lifted.Size() > 0 && !FindLiftedAgain(polygons, use.match, end)) {
    return false;
  }
  // Drawn in the holes, the lifted polygons take calls of their own, which the run's holes have not counted.
  if (_holed && !_lifted.empty() && _liftingCalls == 0) {
    _liftingCalls = CallsWithin(std::span<const Rect>(_holed->holes), std::span<const Polygon>(_lifted));
  }
  if (_holed && !_lifted.empty() && (_liftingCalls > LiftingCallBudget() || !LayAroundHolesWithLifted(run))) {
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

// The kept picture's use holds, moved by as much as its run, or not at all: a figure that has walked under the fog
// since is drawn in a hole.
bool Batcher::FindLiftedAgain(std::span<const Polygon> polygons, const Match& run, std::size_t end) {
  const Vec2 by = _keptMove ? Vec2(*_keptMove) : _laidShift;
  std::optional<LiftedAgain> again = LiftedAgainIn(polygons, run.first + run.count, end, by);
  if (!again) return false;
  _liftedAt = std::move(again->at);
  for (const std::size_t index : _liftedAt) _lifted.push_back(polygons[index]);
  return again->overlaps.empty() || MakeHolesUnderLifted(polygons, run, again->overlaps);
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
  if (liftable.overlaps.empty() || MakeHolesUnderLifted(polygons, run, liftable.overlaps)) return;
  _holed = holed;
  _keptCovers = covers;
  _keptRest = rest;
  _liftingCalls = 0;
  liftable = LiftableFrom(polygons, from, end, false);
  take();
}

// Where a lifted polygon lies over one that the kept picture does not hold, the kept picture is not laid: in a hole
// there the run is drawn, and then all that comes after it in its own place, the lifted polygons clipped to the hole.
// Only a kept picture that is laid where it was drawn, and drawn on neither before nor after the screen, can have them.
bool Batcher::MakeHolesUnderLifted(std::span<const Polygon> polygons, const Match& run,
                                   std::span<const Rect> overlaps) {
  if (_kept.clear || _keptMove || _isKeptPatched || _isKeptDrawnAfter) return false;
  if (!_holed) {
    const Holed holed{.run = run, .isHeld = std::vector<std::uint8_t>(run.count, 1)};
    if (!UseHeld(polygons, holed, std::nullopt)) return false;
  }
  std::vector<Rect>& holes = _holed->holes;
  const int callsBefore = CallsWithin(std::span<const Rect>(holes), polygons.subspan(run.first, run.count));
  holes.insert(holes.end(), overlaps.begin(), overlaps.end());
  const auto merged = [](const Rect& a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; };
  // Holes that overlap are merged, and then those whose merging adds least while there are too many.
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
    if (!isMerging && (!nearest || holes.size() <= kMostLiftedHoles)) break;
    holes[nearest->first] = merged(holes[nearest->first], holes[nearest->second]);
    holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(nearest->second));
    isMerging = true;
  }
  float area = 0;
  for (const Rect& hole : holes) area += AreaOf(hole);
  const auto drawn = polygons.subspan(run.first, run.count);
  _liftingCalls = CallsWithin(std::span<const Rect>(holes), drawn) - callsBefore +
                  CallsWithin(std::span<const Rect>(holes), std::span<const Polygon>(_lifted));
  if (area > AreaOf(Screen()) * kMostPatchedScreens || _liftingCalls > LiftingCallBudget()) return false;
  return LayAroundHolesWithLifted(drawn);
}

int Batcher::LiftingCallBudget() const {
  return std::clamp(kMostCallsWhileLifting - (_lastCalls - _lastLiftingCalls), 0, kMostLiftingCalls);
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

std::optional<Batcher::KeptUse> Batcher::ChooseKept(std::uint64_t keptStamp, std::span<const Polygon> polygons,
                                                    const Match& repeated) {
  const Rgba clear = _list.passes[0].clear.value_or(Rgba{});
  const float screen = AreaOf(Screen());
  // A run drawn over the clear can only stand in for the same clear and what first comes after it.
  const bool isKeptUsable =
      _kept.stamp == keptStamp && _kept.size == _list.size && (!_kept.clear || *_kept.clear == clear);
  const bool isWorthKeeping = repeated.count >= kLeastKeptPolygons &&
                              repeated.area >= screen * (repeated.first == 0 ? kLeastCopiedScreens : kLeastLaidScreens);
  // A run laid over what comes before it may hold more with holes around what changes in it.
  const auto holdsMore = [&](const std::optional<Holed>& holding, float than) {
    return holding && HeldArea(polygons, *holding) > than + screen * kLeastKeptGrowth;
  };
  const auto drawAnew = [&]() -> std::optional<KeptUse> {
    if (std::optional<Holed> holding = repeated.first == 0 ? std::nullopt : HoldingRunFrom(polygons, repeated.first);
        holdsMore(holding, isWorthKeeping ? repeated.area : 0.0f)) {
      if (std::optional<KeptUse> use = UseHeld(polygons, std::move(*holding), keptStamp)) return use;
    }
    if (!isWorthKeeping) return std::nullopt;
    return DrawKeptAnew(keptStamp, polygons, repeated, clear);
  };
  if (!isKeptUsable) return drawAnew();
  if (const std::optional<Match> kept = KeptRunIn(polygons); kept && (!_kept.clear || kept->first == 0)) {
    if (std::optional<Holed> holding = _kept.clear ? std::nullopt : HoldingRunFrom(polygons, kept->first);
        holdsMore(holding, std::max(kept->area, isWorthKeeping ? repeated.area : 0.0f))) {
      if (std::optional<KeptUse> use = UseHeld(polygons, std::move(*holding), keptStamp)) return use;
    }
    if (isWorthKeeping && repeated.area > kept->area + screen * kLeastKeptGrowth) {
      return DrawKeptAnew(keptStamp, polygons, repeated, clear);
    }
    return KeptUse{.match = *kept, .drawsKept = false};
  }
  const auto move = [&](std::size_t mostPassedOver) -> std::optional<KeptUse> {
    const std::optional<Move> moved =
        mostPassedOver == 0 ? MovedKeptRunIn(polygons) : PassingMovedKeptRunIn(polygons, mostPassedOver);
    if (!moved || (isWorthKeeping && moved->area < repeated.area)) return std::nullopt;
    return MoveKept(polygons, *moved);
  };
  if (std::optional<KeptUse> use = move(0)) return use;
  if (std::optional<Holed> held = HeldRunIn(polygons)) {
    if (std::optional<Holed> holding = HoldingRunFrom(polygons, held->run.first);
        holdsMore(holding, HeldArea(polygons, *held))) {
      if (std::optional<KeptUse> use = UseHeld(polygons, std::move(*holding), keptStamp)) return use;
    }
    if (std::optional<KeptUse> use = UseHeld(polygons, std::move(*held), std::nullopt)) return use;
  }
  if (const std::optional<Patch> patch = PatchedKeptRunIn(polygons);
      patch && patch->cost < (isWorthKeeping ? repeated.area : patch->run.area)) {
    return PatchKept(polygons, *patch);
  }
  // Only when the camera has moved can a few polygons that have not moved with it be left to holes.
  if (std::optional<KeptUse> use = move(kMostPassedOver)) return use;
  return drawAnew();
}

std::optional<Batcher::KeptUse> Batcher::UseHeld(std::span<const Polygon> polygons, Holed holed,
                                                 std::optional<std::uint64_t> keptStamp) {
  const auto run = polygons.subspan(holed.run.first, holed.run.count);
  _keptFilled.clear();
  for (std::size_t index = 0; index < run.size(); ++index) {
    const Polygon& polygon = run[index];
    const auto corners = std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount);
    if (holed.isHeld[index] == 0 || !IsOpaqueRectangle(polygon.state, corners)) continue;
    const Rect bounds = polygon.state.clip ? Intersection(polygon.bounds, *polygon.state.clip) : polygon.bounds;
    const Rect filled = FilledPixels(bounds);
    if (glm::min(filled.Size().x, filled.Size().y) >= kLeastSolidSide) _keptFilled.push_back(filled);
  }
  CutBySolidAround(Screen(), _keptFilled, holed.holes, _keptCovers, _keptRest);
  KeepRestWhereDrawn(run);
  // Each laid part takes a slot of the run, and the last slot draws what lies in the holes.
  if (_keptCovers.size() + _keptRest.size() >= run.size()) {
    _keptCovers.clear();
    return std::nullopt;
  }
  const bool drawsKept = keptStamp.has_value();
  if (drawsKept) {
    _keptPolygons.clear();
    for (std::size_t index = 0; index < run.size(); ++index) {
      if (holed.isHeld[index] != 0) _keptPolygons.push_back(run[index]);
    }
    _kept = {.stamp = *keptStamp, .size = _list.size};
    _kept.run.Assign(_keptPolygons, _list.vertices);
  }
  const Match match = holed.run;
  _holed = std::move(holed);
  return KeptUse{.match = match, .drawsKept = drawsKept};
}

Batcher::KeptUse Batcher::DrawKeptAnew(std::uint64_t keptStamp, std::span<const Polygon> polygons,
                                       const Match& repeated, const Rgba& clear) {
  const auto run = polygons.subspan(repeated.first, repeated.count);
  _keptPolygons.assign(run.begin(), run.end());
  _kept = {.stamp = keptStamp, .size = _list.size};
  if (repeated.first == 0) _kept.clear = clear;
  _kept.run.Assign(_keptPolygons, _list.vertices);
  return {.match = repeated, .drawsKept = true};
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

// The changed part is wiped to what the kept picture starts from, and the run is drawn there again.
Batcher::KeptUse Batcher::PatchKept(std::span<const Polygon> polygons, const Patch& patch) {
  const auto run = polygons.subspan(patch.run.first, patch.run.count);
  AddPatch(_keptPolygons, patch.changed, _kept.clear.value_or(Rgba{0, 0, 0, 0}), run);
  _patchedPart = patch.changed;
  _kept.run.Assign(run, _list.vertices);
  _isKeptPatched = true;
  return {.match = patch.run, .drawsKept = true};
}

void Batcher::StandIn(std::span<Polygon> polygons, const Match& kept) {
  for (Polygon& polygon : polygons.subspan(kept.first, kept.count)) {
    polygon.isHidden = true;
    polygon.pieceCount = 0;
  }
  if (_kept.clear) {
    _list.passes[0].clear.reset();
    _list.passes[0].startsFromKept = true;
    return;
  }
  _laidAt = kept.first;
  if (_holed) return LayKeptAroundHoles(polygons.subspan(kept.first, kept.count));
  LayKept(polygons.subspan(kept.first, kept.count));
}

Batcher::Polygon Batcher::LaidPart(Shading shading, const Rect& area) {
  const Rect screen = Screen();
  const auto uv = [&](Vec2 at) { return (at - _laidShift - screen.min) / screen.Size(); };
  const std::array corners{ScreenVertex{area.min, uv(area.min), kWhite},
                           ScreenVertex{{area.max.x, area.min.y}, uv({area.max.x, area.min.y}), kWhite},
                           ScreenVertex{area.max, uv(area.max), kWhite},
                           ScreenVertex{{area.min.x, area.max.y}, uv({area.min.x, area.max.y}), kWhite}};
  const Polygon part{.state = {.shading = shading},
                     .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                     .cornerCount = static_cast<std::uint32_t>(corners.size()),
                     .bounds = area,
                     .isLasting = false};
  _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
  return part;
}

// What lies in the holes is cut from the run before its slots take the laid parts. The holes do not overlap, so the
// order of the parts drawn in one and in another does not matter.
void Batcher::LayKeptAroundHoles(std::span<Polygon> slots) {
  Polygon& last = slots.back();
  const auto firstPiece = static_cast<std::uint32_t>(_pieces.size());
  for (const Rect& hole : _holed->holes) {
    for (const Polygon& polygon : slots) {
      if (polygon.bounds.Overlaps(hole)) AddClipped(_pieces, polygon, hole);
    }
  }
  std::size_t used = 0;
  const auto lay = [&](Shading shading, const Rect& area) { slots[used++] = LaidPart(shading, area); };
  for (const Rect& part : _keptCovers) lay(Shading::SolidKept, part);
  for (const Rect& part : _keptRest) lay(Shading::Kept, part);
  last.isHidden = true;
  last.firstPiece = firstPiece;
  last.pieceCount = static_cast<std::uint32_t>(_pieces.size()) - firstPiece;
}

// The layer still holds what the last picture's layer pass drew there, unless the renderer has changed the stamp
// since. A picture with two layer passes is left to draw both, and leaves the next one nothing to count on.
void Batcher::ReuseLayer(std::uint64_t keptStamp) {
  const auto isLayer = [](const DrawPass& pass) { return pass.target == PassTarget::Layer; };
  const std::span passes = std::span(_list.passes).first(_passStarts.size());
  const auto layer = std::ranges::find_if(passes, isLayer);
  if (layer == passes.end()) return;
  if (std::find_if(std::next(layer), passes.end(), isLayer) != passes.end()) {
    _layer.stamp = 0;
    return;
  }
  const auto layerPass = static_cast<std::size_t>(layer - passes.begin());
  const std::size_t start = _passStarts[layerPass];
  const std::size_t end = layerPass + 1 < _passStarts.size() ? _passStarts[layerPass + 1] : _polygons.size();
  const std::span polygons = std::span(_polygons).subspan(start, end - start);
  DrawPass& pass = *layer;
  const bool isHeldStill =
      keptStamp != 0 && _layer.stamp == keptStamp && _layer.size == _list.size && _layer.clear == pass.clear;
  const bool isAsLast = isHeldStill && _layer.run.Size() == polygons.size() &&
                        _layer.run.CommonLength(0, polygons, _list.vertices) == polygons.size();
  if (!isAsLast && isHeldStill && PatchLayer(pass, polygons)) return;
  if (!isAsLast && IsOnlyDaylightChanged(keptStamp, pass, polygons)) {
    _layer.clear = pass.clear;
    pass.keepsColours = true;
    pass.isHeld = true;
    for (Polygon& polygon : polygons) {
      polygon.isHidden = true;
      polygon.pieceCount = 0;
    }
    return;
  }
  if (!isAsLast) {
    _layer = {.stamp = keptStamp, .size = _list.size, .clear = pass.clear};
    _layer.run.Assign(polygons, _list.vertices);
    pass.isHeld = keptStamp != 0;
    return;
  }
  pass.clear.reset();
  for (Polygon& polygon : polygons) {
    polygon.isHidden = true;
    polygon.pieceCount = 0;
  }
}

// Blended shapes change only the layer's colours, which do not hang on the alpha of its clear: the alpha stays that
// of the clear all over.
bool Batcher::IsOnlyDaylightChanged(std::uint64_t keptStamp, const DrawPass& pass,
                                    std::span<const Polygon> polygons) const {
  if (keptStamp == 0 || _layer.stamp != keptStamp || _layer.size != _list.size || !_layer.clear || !pass.clear) {
    return false;
  }
  const Rgba& was = *_layer.clear;
  const Rgba& now = *pass.clear;
  if (was.r != now.r || was.g != now.g || was.b != now.b || !IsHeldExactly(now)) return false;
  const auto isBlended = [](const Polygon& polygon) {
    return polygon.state.shading == Shading::Blended && polygon.state.stencilBits == 0;
  };
  return _layer.run.Size() == polygons.size() && std::ranges::all_of(polygons, isBlended) &&
         _layer.run.CommonLength(0, polygons, _list.vertices) == polygons.size();
}

// As the kept picture is patched: the changed part is wiped to the layer's clear, whose alpha it keeps all over, and
// what the layer pass draws is drawn again there.
bool Batcher::PatchLayer(DrawPass& pass, std::span<Polygon> polygons) {
  const Run& held = _layer.run;
  if (held.Size() != polygons.size() || !pass.clear || !IsHeldExactly(*pass.clear)) return false;
  std::optional<Rect> changed;
  float drawn = 0;
  for (std::size_t index = 0; index < polygons.size(); ++index) {
    drawn += AreaOf(polygons[index].bounds);
    if (held.CommonLength(index, polygons.subspan(index, 1), _list.vertices) == 1) continue;
    if (!polygons[index].isLasting) return false;
    Widen(changed, held.bounds[index]);
    Widen(changed, polygons[index].bounds);
  }
  if (!changed) return false;
  const std::optional<PatchArea> area = PatchAreaOf(*changed, polygons);
  if (!area || area->cost >= drawn) return false;

  _layer.run.Assign(polygons, _list.vertices);
  const Rgba background = *pass.clear;
  pass.clear.reset();
  pass.isHeld = true;
  for (Polygon& polygon : polygons) {
    polygon.isHidden = true;
    polygon.pieceCount = 0;
  }
  // The patch takes the first polygon's place, so that its parts come in the order that the polygons draw in.
  Polygon& first = polygons.front();
  first.firstPiece = static_cast<std::uint32_t>(_pieces.size());
  AddPatch(_pieces, area->part, background, polygons);
  first.pieceCount = static_cast<std::uint32_t>(_pieces.size()) - first.firstPiece;
  return true;
}

std::optional<Batcher::PatchArea> Batcher::PatchAreaOf(const Rect& changed, std::span<const Polygon> drawn) const {
  const Rect screen = Screen();
  const Rect part = Intersection(screen, {glm::floor(changed.min), glm::ceil(changed.max)});
  if (AreaOf(part) > AreaOf(screen) * kMostPatchedScreens) return std::nullopt;
  float cost = AreaOf(part);
  for (const Polygon& polygon : drawn) cost += AreaOf(Intersection(polygon.bounds, part));
  return PatchArea{.part = part, .cost = cost};
}

// Clipped to the part, what was drawn over the background is drawn over it again: the pixels come out as those of
// the whole drawn anew.
void Batcher::AddPatch(std::vector<Polygon>& into, const Rect& part, const Rgba& background,
                       std::span<const Polygon> drawn) {
  AddWipe(into, part, background);
  for (const Polygon& polygon : drawn) {
    if (polygon.bounds.Overlaps(part)) AddClipped(into, polygon, part);
  }
}

void Batcher::AddWipe(std::vector<Polygon>& into, const Rect& part, const Rgba& background) {
  const std::array<std::uint8_t, 4> color{ToByte(background.r), ToByte(background.g), ToByte(background.b),
                                          ToByte(background.a)};
  const std::array corners{ScreenVertex{part.min, {}, color}, ScreenVertex{{part.max.x, part.min.y}, {}, color},
                           ScreenVertex{part.max, {}, color}, ScreenVertex{{part.min.x, part.max.y}, {}, color}};
  into.push_back({.state = {.shading = Shading::Opaque, .clip = part},
                  .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                  .cornerCount = static_cast<std::uint32_t>(corners.size()),
                  .bounds = part,
                  .isLasting = false});
  _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
}

void Batcher::AddClipped(std::vector<Polygon>& into, const Polygon& polygon, const Rect& part) {
  Polygon& clipped = into.emplace_back(polygon);
  clipped.state.clip = polygon.state.clip ? Intersection(*polygon.state.clip, part) : part;
  clipped.bounds = Intersection(polygon.bounds, part);
  clipped.isHidden = false;
  clipped.pieceCount = 0;
}

// The kept picture is solid where it holds an opaque rectangle, since all that was drawn over that kept its alpha. It
// is laid without blending there, which also lets the driver forget what lies under it, and with blending elsewhere:
// the parts meet without overlapping, so that each pixel is laid once.
void Batcher::LayKept(std::span<Polygon> slots) {
  const Rect screen = Screen();
  _keptFilled.clear();
  for (const Polygon& polygon : slots) {
    const auto corners = std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount);
    if (!IsOpaqueRectangle(polygon.state, corners)) continue;
    const Rect bounds = polygon.state.clip ? Intersection(polygon.bounds, *polygon.state.clip) : polygon.bounds;
    const Rect filled = FilledPixels(bounds);
    if (glm::min(filled.Size().x, filled.Size().y) >= kLeastSolidSide) _keptFilled.push_back(filled);
  }
  CutBySolid(screen, _keptFilled, _keptCovers, _keptRest);
  KeepRestWhereDrawn(slots);

  std::size_t used = 0;
  const auto lay = [&](Shading shading, const Rect& area) { slots[used++] = LaidPart(shading, area); };
  // A run lends a slot to each part, if it is long enough; the solid parts come first, so that the parts of one
  // shading can share a draw call. Laid with blending all over, the picture still hides what its solid parts cover.
  if (_keptCovers.size() + _keptRest.size() > slots.size()) return lay(Shading::Kept, screen);
  for (const Rect& part : _keptCovers) lay(Shading::SolidKept, part);
  for (const Rect& part : _keptRest) lay(Shading::Kept, part);
}

// The cells have whole pixels for corners, and those at the far sides end with the screen.
void Batcher::MarkDrawnCells(std::span<const Polygon> run) {
  const Vec2i size = _list.size;
  const int columns = (size.x + kDrawnCellSide - 1) / kDrawnCellSide;
  const int rows = (size.y + kDrawnCellSide - 1) / kDrawnCellSide;
  _drawnCells.assign(static_cast<std::size_t>(columns) * rows, 0);
  const Rect screen = Screen();
  // A polygon that ends on the side of a cell draws nothing in the next.
  const auto cellOf = [&](float at, int count) {
    return std::clamp(static_cast<int>(std::floor(at / kDrawnCellSide)), 0, count - 1);
  };
  const auto lastCellOf = [&](float first, float at, int count) {
    return std::clamp(static_cast<int>(std::ceil(at / kDrawnCellSide)) - 1, cellOf(first, count), count - 1);
  };
  const auto mark = [&](const Polygon& polygon) {
    const Rect bounds = Intersection(screen, polygon.bounds);
    if (AreaOf(bounds) <= 0) return;
    const int lastColumn = lastCellOf(bounds.min.x, bounds.max.x, columns);
    const int lastRow = lastCellOf(bounds.min.y, bounds.max.y, rows);
    for (int row = cellOf(bounds.min.y, rows); row <= lastRow; ++row) {
      for (int column = cellOf(bounds.min.x, columns); column <= lastColumn; ++column) {
        _drawnCells[static_cast<std::size_t>(row) * columns + column] = 1;
      }
    }
  };
  for (const Polygon& polygon : run) mark(polygon);
  for (const Polygon& polygon : _lifted) mark(polygon);
  const auto corner = [&](int column, int row) {
    return Vec2(std::min(column * kDrawnCellSide, size.x), std::min(row * kDrawnCellSide, size.y));
  };
  MergeCells(columns, rows, _drawnCells, corner, _drawnParts, _undrawnParts);
}

// Where nothing of the run draws, the kept picture is clear, and laying it there with blending would leave the screen
// as it is.
void Batcher::KeepRestWhereDrawn(std::span<const Polygon> run) {
  MarkDrawnCells(run);
  std::vector<Rect> rest;
  for (const Rect& part : _keptRest) {
    for (const Rect& drawn : _drawnParts) {
      const Rect both = Intersection(part, drawn);
      if (AreaOf(both) > 0) rest.push_back(both);
    }
  }
  _keptRest = std::move(rest);
}

}  // namespace ember
