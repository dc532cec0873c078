#include <algorithm>
#include <utility>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/solid_parts.h"

// Using the kept picture in place of the run it holds: choosing how, drawing it anew or patching it, and laying it,
// whole or around holes.

namespace ember {
using namespace batching;
namespace {

/// A solid part of the kept picture narrower than this is laid with the rest.
constexpr float kLeastSolidSide = 64;
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

/// The kept picture is drawn again with a longer run when that adds this many screens.
constexpr float kLeastKeptGrowth = 0.25f;

/// Under a panning camera, how many polygons of the kept run and of the new one may be passed over as not moved with
/// the rest, such as figures that walk and smoke that drifts.
constexpr std::size_t kMostPassedOver = 24;

/// The side, in pixels, of the cells in which the kept picture is laid only where what it holds draws.
constexpr int kDrawnCellSide = 32;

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
  _mayFollowAgain = std::exchange(_kept.mayFollowAgain, false);
  ResetKeptUse();
  const bool isPossible =
      keptStamp != 0 && !_passStarts.empty() && _list.passes[0].target == PassTarget::Screen && _list.passes[0].clear;
  const std::size_t end = !isPossible ? 0 : _passStarts.size() > 1 ? _passStarts[1] : _polygons.size();
  const std::span polygons = std::span(_polygons).first(end);

  _movesTried.clear();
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
    const std::optional<Followed> followed = FollowedRun(*use);
    // What the kept picture holds after its run is not there as it was: it is drawn anew, if at all.
    ResetKeptUse();
    _kept.stamp = 0;
    use = ChooseKept(keptStamp, polygons, repeated);
    if (use && !LiftAfter(polygons, *use)) use.reset();
    // Under a panning camera nothing repeats: it is drawn again from what it followed, for the next pictures.
    if (!use && followed) return DrawKeptForPan(keptStamp, polygons, *followed);
  }
  if (!use) {
    if (const std::optional<Followed> followed = RunToFollowAgain(polygons, keptStamp)) {
      return DrawKeptForPan(keptStamp, polygons, *followed);
    }
    return false;
  }
  LiftLaterIfLeftOut(polygons, *use);
  StandIn(polygons, use->match);
  CutLiftedToHoles(polygons);
  return use->drawsKept;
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
  if (!isKeptUsable) {
    std::optional<KeptUse> use = drawAnew();
    if (!use) NoteMovesOfLostKept(polygons);
    return use;
  }
  // Laid shifted in the last picture, the kept picture is found moved by as much again once the camera rests.
  const auto move = [&](std::size_t mostPassedOver, bool isOnlyWhilePanning = false) -> std::optional<KeptUse> {
    const std::optional<Move> moved =
        mostPassedOver == 0 ? MovedKeptRunIn(polygons) : PassingMovedKeptRunIn(polygons, mostPassedOver);
    if (!moved || (isWorthKeeping && moved->area < repeated.area)) return std::nullopt;
    if (isOnlyWhilePanning && moved->by == _shiftBefore) return std::nullopt;
    return MoveKept(polygons, *moved);
  };
  // Drawn again while the camera panned, the kept picture holds no fog: as soon as the picture repeats, it is drawn
  // anew with what can be lifted onto it. While the camera still pans, what repeats is not the town but what lies
  // over it, such as a window that closes: the kept picture follows the camera first.
  if (_kept.isLiftPending) {
    if (std::optional<KeptUse> use = move(0, true)) return use;
    if (std::optional<KeptUse> use = drawAnew()) return use;
  }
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
  _keptRunAt = kept.first;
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
