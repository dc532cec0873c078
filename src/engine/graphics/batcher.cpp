#include "engine/graphics/batcher.h"

#include <algorithm>
#include <bit>

#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/solid_parts.h"

namespace ember {
using namespace batching;
namespace {

/// Smaller rectangles are not worth cutting around what hides them.
constexpr float kLeastCutArea = 256 * 256;
/// A dark shape on a layer is clipped to where it falls on colour when that saves more than half of it: the clip
/// costs it a draw call of its own.
constexpr float kMostClippedShare = 0.5f;
/// A solid part of the kept picture narrower than this is laid with the rest.
constexpr float kLeastSolidSide = 64;
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

/// Of a polygon's state and corners, a word at a time.
std::uint64_t HashOf(const DrawState& state, std::span<const ScreenVertex> corners) {
  static_assert(sizeof(ScreenVertex) % sizeof(std::uint32_t) == 0);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](std::uint32_t word) { hash = (hash ^ word) * 0x100000001b3ULL; };
  add(static_cast<std::uint32_t>(state.texture));
  add(static_cast<std::uint32_t>(state.copies));
  add(static_cast<std::uint32_t>(state.shading));
  if (state.clip) {
    for (const float bound : {state.clip->min.x, state.clip->min.y, state.clip->max.x, state.clip->max.y}) {
      add(std::bit_cast<std::uint32_t>(bound));
    }
  }
  for (const ScreenVertex& corner : corners) {
    for (const float value : {corner.position.x, corner.position.y, corner.uv.x, corner.uv.y}) {
      add(std::bit_cast<std::uint32_t>(value));
    }
    add(std::bit_cast<std::uint32_t>(corner.color));
  }
  return hash;
}

/// The kept picture is drawn again with a longer run when that adds this many screens.
constexpr float kLeastKeptGrowth = 0.25f;

/// Whether the four corners, in order round the polygon, make an upright rectangle.
bool IsUpright(std::span<const ScreenVertex> corners) {
  if (corners.size() != 4) return false;
  const auto x = [&](int index) { return corners[index].position.x; };
  const auto y = [&](int index) { return corners[index].position.y; };
  return (x(0) == x(1) && x(2) == x(3) && y(1) == y(2) && y(3) == y(0)) ||
         (y(0) == y(1) && y(2) == y(3) && x(1) == x(2) && x(3) == x(0));
}

bool IsOpaqueRectangle(const DrawState& state, std::span<const ScreenVertex> corners) {
  return (state.shading == Shading::Opaque || state.shading == Shading::SolidKept) && state.stencilBits == 0 &&
         IsUpright(corners);
}

bool IsDark(const ScreenVertex& corner) { return corner.color[0] == 0 && corner.color[1] == 0 && corner.color[2] == 0; }

/// An upright rectangle of one colour whose texture coordinates change evenly across it, so that any part of it can be
/// drawn alone and look the same.
class PlainRectangle final {
 public:
  /// Null unless the corners are one.
  static std::optional<PlainRectangle> Of(std::span<const ScreenVertex> corners) {
    if (!IsUpright(corners)) return std::nullopt;
    if (std::ranges::any_of(corners, [&](const ScreenVertex& corner) { return corner.color != corners[0].color; })) {
      return std::nullopt;
    }
    // Of the two neighbours of the first corner, one lies beside it and one above or below it.
    const bool isFirstBeside = corners[1].position.y == corners[0].position.y;
    const ScreenVertex& beside = corners[isFirstBeside ? 1 : 3];
    const ScreenVertex& across = corners[isFirstBeside ? 3 : 1];
    const ScreenVertex& opposite = corners[2];
    if (opposite.uv - beside.uv != across.uv - corners[0].uv) return std::nullopt;
    return PlainRectangle(corners[0], beside, across);
  }

  Rect Area() const { return {glm::min(_origin.position, _far), glm::max(_origin.position, _far)}; }

  /// The corners of a part of it.
  std::array<ScreenVertex, 4> Part(const Rect& part) const {
    const auto corner = [&](Vec2 at) {
      const Vec2 uv = _origin.uv + (at.x - _origin.position.x) * _uvAcross + (at.y - _origin.position.y) * _uvUp;
      return ScreenVertex{at, uv, _origin.color};
    };
    return {corner(part.min), corner({part.max.x, part.min.y}), corner(part.max), corner({part.min.x, part.max.y})};
  }

 private:
  PlainRectangle(const ScreenVertex& origin, const ScreenVertex& beside, const ScreenVertex& across)
      : _origin(origin),
        _far(beside.position.x, across.position.y),
        _uvAcross((beside.uv - origin.uv) / (beside.position.x - origin.position.x)),
        _uvUp((across.uv - origin.uv) / (across.position.y - origin.position.y)) {}

  ScreenVertex _origin;
  Vec2 _far;
  Vec2 _uvAcross;
  Vec2 _uvUp;
};

}  // namespace

void Batcher::Begin(Vec2i size) {
  _list.size = size;
  _list.vertices.clear();
  _list.indices.clear();
  _list.passes.clear();
  _polygons.clear();
  _pieces.clear();
  _passStarts.clear();
}

void Batcher::BeginPass(PassTarget target, std::optional<Rgba> clear) {
  _list.passes.push_back({.target = target, .clear = clear});
  _passStarts.push_back(_polygons.size());
  _isDrawn.assign(kColumns * kRows, 0);
  _isColourless =
      target == PassTarget::Layer && clear && ToByte(clear->r) == 0 && ToByte(clear->g) == 0 && ToByte(clear->b) == 0;
}

// A layer keeps its background's alpha all over, so where it has no colour yet a blended shape of no colour leaves
// it as it is: such a shape is left out, or clipped to the part of it that falls on colour.
void Batcher::Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds) {
  if (!_isColourless || state.shading != Shading::Blended || !std::ranges::all_of(corners, IsDark)) {
    return AddPolygon(state, corners, bounds);
  }
  const std::optional<Rect> drawn = DrawnPartOf(bounds);
  if (!drawn) return;
  if (AreaOf(bounds) < kLeastCutArea || AreaOf(*drawn) > AreaOf(bounds) * kMostClippedShare) {
    return AddPolygon(state, corners, bounds);
  }
  const Rect whole{glm::floor(drawn->min), glm::ceil(drawn->max)};
  DrawState clipped = state;
  clipped.clip = state.clip ? Intersection(*state.clip, whole) : whole;
  if (AreaOf(*clipped.clip) <= 0) return;
  AddPolygon(clipped, corners, Intersection(bounds, *clipped.clip));
}

void Batcher::AddPolygon(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds) {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  for (int y = first.y; y <= last.y; ++y) {
    std::ranges::fill(std::span(&_isDrawn[y * kColumns + first.x], last.x - first.x + 1), 1);
  }
  _polygons.push_back({.state = state,
                       .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                       .cornerCount = static_cast<std::uint32_t>(corners.size()),
                       .bounds = bounds,
                       .isLasting = state.shading != Shading::Stencil && state.stencilBits == 0,
                       .hash = HashOf(state, corners)});
  _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
}

void Batcher::CutByDrawn(std::vector<Rect>& drawn, std::vector<Rect>& undrawn) const {
  MergeCells(
      kColumns, kRows, _isDrawn, [this](int column, int row) { return CellCorner(column, row); }, drawn, undrawn);
}

const DrawList& Batcher::Finish(std::uint64_t keptStamp) {
  const bool drawsKept = UseKept(keptStamp);
  ReuseLayer(keptStamp);
  HideCovered();
  // The kept picture is drawn first, whole: what hides a part of it now may be gone in the next picture.
  const std::size_t shift = drawsKept ? 1 : 0;
  if (drawsKept) {
    // A patched picture is drawn over, where it has changed.
    std::optional<Rgba> keptClear;
    if (!_isKeptPatched) keptClear = _kept.clear.value_or(Rgba{0, 0, 0, 0});
    _list.passes.insert(_list.passes.begin(),
                        {.target = PassTarget::Kept, .clear = keptClear, .movesKeptBy = _keptMove});
    PlacePass(0, _keptPolygons);
  }
  for (std::size_t pass = 0; pass < _passStarts.size(); ++pass) {
    const std::size_t end = pass + 1 < _passStarts.size() ? _passStarts[pass + 1] : _polygons.size();
    PlacePass(pass + shift, std::span(_polygons).subspan(_passStarts[pass], end - _passStarts[pass]));
  }
  return _list;
}

bool Batcher::UseKept(std::uint64_t keptStamp) {
  _keptPolygons.clear();
  _keptMove.reset();
  _isKeptPatched = false;
  _laidAt.reset();
  _keptCovers.clear();
  _holed.reset();
  const bool isPossible =
      keptStamp != 0 && !_passStarts.empty() && _list.passes[0].target == PassTarget::Screen && _list.passes[0].clear;
  const std::size_t end = !isPossible ? 0 : _passStarts.size() > 1 ? _passStarts[1] : _polygons.size();
  const std::span polygons = std::span(_polygons).first(end);

  const Match repeated = RepeatedRun(polygons);
  _isInLast.assign(polygons.size(), 0);
  for (std::size_t index = 0; index < polygons.size(); ++index) {
    const auto found = _firstInLast.find(polygons[index].hash);
    _isInLast[index] = found != _firstInLast.end() &&
                       _last.CommonLength(found->second, polygons.subspan(index, 1), _list.vertices) == 1;
  }
  _last.Assign(polygons, _list.vertices);
  _firstInLast.clear();
  for (std::size_t index = polygons.size(); index-- > 0;) _firstInLast[polygons[index].hash] = index;
  if (!isPossible) return false;

  const std::optional<KeptUse> use = ChooseKept(keptStamp, polygons, repeated);
  if (!use) return false;
  StandIn(polygons, use->match);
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
  if (const std::optional<Move> moved = MovedKeptRunIn(polygons);
      moved && (!isWorthKeeping || moved->area >= repeated.area)) {
    return MoveKept(polygons, *moved);
  }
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

Batcher::KeptUse Batcher::MoveKept(std::span<const Polygon> polygons, const Move& moved) {
  const auto run = polygons.subspan(moved.first, moved.count);
  FillMovedGaps(run, moved.by);
  _keptMove = Vec2i(moved.by);
  _kept.run.Assign(run, _list.vertices);
  return {.match = {.first = moved.first, .count = moved.count, .area = moved.area}, .drawsKept = true};
}

// The changed part is wiped to what the kept picture starts from, and the run is drawn there again.
Batcher::KeptUse Batcher::PatchKept(std::span<const Polygon> polygons, const Patch& patch) {
  const auto run = polygons.subspan(patch.run.first, patch.run.count);
  AddPatch(_keptPolygons, patch.changed, _kept.clear.value_or(Rgba{0, 0, 0, 0}), run);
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
  const auto uv = [&](Vec2 at) { return (at - screen.min) / screen.Size(); };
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

  std::size_t used = 0;
  const auto lay = [&](Shading shading, const Rect& area) { slots[used++] = LaidPart(shading, area); };
  // A run lends a slot to each part, if it is long enough; the solid parts come first, so that the parts of one
  // shading can share a draw call. Laid with blending all over, the picture still hides what its solid parts cover.
  if (_keptCovers.empty() || _keptCovers.size() + _keptRest.size() > slots.size()) return lay(Shading::Kept, screen);
  for (const Rect& part : _keptCovers) lay(Shading::SolidKept, part);
  for (const Rect& part : _keptRest) lay(Shading::Kept, part);
}

// An opaque rectangle replaces all that was drawn under it on the screen, also by an earlier pass: the layer passes
// in between only draw for the screen to be multiplied with. The masks' shapes are left alone.
void Batcher::HideCovered() {
  _cover.Clear();
  for (std::size_t pass = _passStarts.size(); pass-- > 0;) {
    if (_list.passes[pass].target != PassTarget::Screen) continue;
    HideCoveredIn(pass);
    // What was drawn before a clear is gone.
    if (_list.passes[pass].clear) _cover.Clear();
  }
}

void Batcher::HideCoveredIn(std::size_t pass) {
  const std::size_t end = pass + 1 < _passStarts.size() ? _passStarts[pass + 1] : _polygons.size();
  for (std::size_t index = end; index-- > _passStarts[pass];) {
    Polygon& polygon = _polygons[index];
    // A polygon that is hidden by now comes from the kept picture.
    if (polygon.state.shading == Shading::Stencil || polygon.isHidden) continue;
    const bool isCover =
        IsOpaqueRectangle(polygon.state, std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount));
    if (_cover.Hides(polygon.bounds)) {
      polygon.isHidden = true;
    } else if (const Rect* cover = _cover.Overlapping(polygon.bounds)) {
      CutAround(polygon, *cover);
    }
    if (isCover) _cover.Add(polygon.bounds);
    // What comes before the laid kept picture is under all that it holds.
    if (index == _laidAt) {
      for (const Rect& cover : _keptCovers) _cover.Add(cover);
    }
  }
}

void Batcher::CutAround(Polygon& polygon, const Rect& cover) {
  if (polygon.state.stencilBits != 0 || AreaOf(polygon.bounds) < kLeastCutArea) return;
  const std::optional<PlainRectangle> plain =
      PlainRectangle::Of(std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount));
  if (!plain) return;

  const Rect area = plain->Area();
  const Rect middle = Intersection(area, cover);
  const std::array parts{Rect{area.min, {area.max.x, middle.min.y}}, Rect{{area.min.x, middle.max.y}, area.max},
                         Rect{{area.min.x, middle.min.y}, {middle.min.x, middle.max.y}},
                         Rect{{middle.max.x, middle.min.y}, {area.max.x, middle.max.y}}};
  polygon.isHidden = true;
  polygon.firstPiece = static_cast<std::uint32_t>(_pieces.size());
  for (const Rect& part : parts) {
    const Rect bounds = Intersection(part, polygon.bounds);
    if (AreaOf(bounds) <= 0) continue;
    const std::array corners = plain->Part(part);
    _pieces.push_back({.state = polygon.state,
                       .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                       .cornerCount = static_cast<std::uint32_t>(corners.size()),
                       .bounds = bounds});
    _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
  }
  polygon.pieceCount = static_cast<std::uint32_t>(_pieces.size()) - polygon.firstPiece;
}

void Batcher::PlacePass(std::size_t pass, std::span<const Polygon> polygons) {
  _lastBatchIn.assign(kColumns * kRows, 0);
  _batchCount = 0;
  for (const Polygon& polygon : polygons) {
    if (!polygon.isHidden) {
      PlaceCorners(polygon.state, polygon.firstCorner, polygon.cornerCount, polygon.bounds);
      continue;
    }
    for (const Polygon& piece : std::span(_pieces).subspan(polygon.firstPiece, polygon.pieceCount)) {
      PlaceCorners(piece.state, piece.firstCorner, piece.cornerCount, piece.bounds);
    }
  }
  for (const Batch& batch : std::span(_batches).first(_batchCount)) {
    _list.passes[pass].calls.push_back({batch.state, static_cast<std::uint32_t>(_list.indices.size()),
                                        static_cast<std::uint32_t>(batch.indices.size())});
    _list.indices.insert(_list.indices.end(), batch.indices.begin(), batch.indices.end());
  }
}

void Batcher::PlaceCorners(const DrawState& state, std::uint32_t first, std::uint32_t count, const Rect& bounds) {
  std::vector<std::uint32_t>& indices = Place(state, bounds).indices;
  for (std::uint32_t corner = 2; corner < count; ++corner) {
    indices.insert(indices.end(), {first, first + corner - 1, first + corner});
  }
}

Vec2i Batcher::CellAt(Vec2 point) const {
  const auto along = [](float share, int count) {
    return share > 0 ? static_cast<int>(std::min(share * count, count - 1.0f)) : 0;
  };
  return {along(point.x / _list.size.x, kColumns), along(point.y / _list.size.y, kRows)};
}

Vec2 Batcher::CellCorner(int column, int row) const {
  return {static_cast<float>(_list.size.x * column) / kColumns, static_cast<float>(_list.size.y * row) / kRows};
}

std::optional<Rect> Batcher::DrawnPartOf(const Rect& bounds) const {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  Vec2i least = last + 1;
  Vec2i most = first - 1;
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) {
      if (_isDrawn[y * kColumns + x] == 0) continue;
      least = glm::min(least, Vec2i(x, y));
      most = glm::max(most, Vec2i(x, y));
    }
  }
  if (most.x < least.x) return std::nullopt;
  return Intersection(bounds, {CellCorner(least.x, least.y), CellCorner(most.x + 1, most.y + 1)});
}

Batcher::Batch& Batcher::Place(const DrawState& state, const Rect& bounds) {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  const auto row = [&](int y) { return std::span(&_lastBatchIn[y * kColumns + first.x], last.x - first.x + 1); };

  int index = 0;
  for (int y = first.y; y <= last.y; ++y) index = std::max(index, std::ranges::max(row(y)));
  while (index < _batchCount && _batches[index].state != state) ++index;
  for (int y = first.y; y <= last.y; ++y) std::ranges::fill(row(y), index);

  if (index == _batchCount) {
    if (++_batchCount > std::ssize(_batches)) _batches.emplace_back();
    _batches[index].state = state;
    _batches[index].indices.clear();
  }
  return _batches[index];
}

}  // namespace ember
