#include <algorithm>

#include "engine/graphics/batcher.h"
#include "engine/graphics/batcher_shared.h"

// Keeping the night lights' layer from one picture to the next: a layer pass that would draw what the layer already
// holds is left out, or drawn only where it has changed, or, when only the daylight of its clear has changed, has the
// layer keep its colours.

namespace ember {
using namespace batching;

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

}  // namespace ember
