/*
 * Paints a sprite or plain colour and tells layouts how large it would like to be. `PaintGraphic`
 * first settles the drawn area from the fit, then takes one of three ways: a fan for the round
 * fills, a cut rectangle for the straight ones, or slicing under a clip. The sizes given to
 * layouts and to their digest both come from `PreferredSize`, so the two agree.
 */
#include "engine/widgets/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/cast_memo.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

/// The part that a straight fill shows, in shares of the whole.
Rect FilledShare(ImageFill fill, float amount) {
  // An amount of 0.25 from the right gives x from 0.75 to 1 over the full height.
  switch (fill) {
    case ImageFill::FromLeft:
      return {{0, 0}, {amount, 1}};
    case ImageFill::FromRight:
      return {{1 - amount, 0}, {1, 1}};
    case ImageFill::FromBottom:
      return {{0, 0}, {1, amount}};
    case ImageFill::FromTop:
      return {{0, 1 - amount}, {1, 1}};
    default:
      return {{0, 0}, {1, 1}};
  }
}

// The same share picks the place in `area` and the point in the picture, so a partial fill cuts
// the picture off instead of squeezing it.
void PaintPart(Painter& painter, const Brush& brush, const Rect& area, const Rect& part, Rgba tint) {
  const auto corner = [&](Vec2 share) { return PaintVertex{area.At(part.At(share)), part.At(share), tint}; };
  painter.Quads(brush, std::array{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

/// A fan from the centre, with a triangle for each eighth of a turn, since those end at the corners.
void PaintSector(Painter& painter, const Brush& brush, const Rect& area, float turns, bool isClockwise, Rgba tint) {
  constexpr float kEighths = 8;
  const auto rimVertex = [&](float turn) {
    const float angle = glm::radians(360 * (isClockwise ? turn : -turn));
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // Dividing by the larger component pushes the point from a circle out to the rectangle's edge.
    // Turn 0 gives (0.5, 1), the middle of the top; an eighth clockwise gives the corner (1, 1).
    const Vec2 share = 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    return PaintVertex{area.At(share), share, tint};
  };
  std::vector<PaintVertex> vertices{{area.Center(), {0.5f, 0.5f}, tint}, rimVertex(0)};
  std::vector<std::uint32_t> indices;
  // For 0.3 turns this makes three triangles, as 2.4 eighths are begun, and the last rim point is
  // held back at 0.3. Vertex 0 is the centre and vertex 1 the start of the rim.
  for (std::uint32_t eighth = 1; static_cast<float>(eighth - 1) < turns * kEighths; ++eighth) {
    vertices.push_back(rimVertex(std::min(static_cast<float>(eighth) / kEighths, turns)));
    indices.insert(indices.end(), {0, eighth, eighth + 1});
  }
  painter.Triangles(brush, vertices, indices);
}

}  // namespace

float UiImage::PreferredSize(const SpriteFacts& facts, Axis axis) const {
  // A sliced picture is a background, which asks for no more room than its borders take.
  const float borders = facts.border[axis] + facts.border[axis + 2];
  return fit == ImageFit::Sliced && borders > 0 ? borders * borderScale : facts.size[axis];
}

SizeWish UiImage::Wish(Axis axis) const {
  if (!sprite) return {};
  return {.preferred = PreferredSize(*sprite, axis)};
}

// Takes the resulting sizes, not the fields behind them, so a change that leaves both sizes alone
// causes no new layout.
void UiImage::AddInputs(LayoutDigest& digest) const {
  // Every running layout asks this of its images in each tick: the sprite is followed once for both sides.
  if (!sprite) return digest.Add(SizeWish::kUnset, SizeWish::kUnset);
  const SpriteFacts& facts = *sprite;
  digest.Add(PreferredSize(facts, kAcross), PreferredSize(facts, kDown));
}

void UiImage::Describe(Fields& fields) {
  UiGraphic::Describe(fields);
  fields("sprite", sprite);
  fields("fit", fit);
  fields("borderScale", borderScale);
  fields("fill", fill);
  fields("fillAmount", fillAmount);
  fields("blend", blend);
}

void UiImage::PaintGraphic(Painter& painter, const Ink& ink) const {
  const Rect area = DrawnArea();
  const float amount = fill == ImageFill::Whole ? 1 : Clamp01(fillAmount);
  if (amount <= 0 || area.Size().x <= 0 || area.Size().y <= 0) return;

  const Brush brush{.sprite = sprite, .blend = blend, .isGrey = ink.isGrey};
  // Checked before the full amount, so a round fill goes through the fan even at 1.
  if (fill == ImageFill::Clockwise || fill == ImageFill::CounterClockwise) {
    return PaintSector(painter, brush, area, amount, fill == ImageFill::Clockwise, ink.color);
  }
  const bool isSliced = fit == ImageFit::Sliced && sprite && sprite->border != Vec4(0);
  if (amount == 1)
    return isSliced ? PaintSliced(painter, brush, area, ink.color) : painter.Fill(brush, area, ink.color);

  const Rect part = FilledShare(fill, amount);
  if (!isSliced) return PaintPart(painter, brush, area, part, ink.color);
  // A clip keeps the borders at the size and place they have in the full image, while the fill
  // uncovers them.
  painter.PushClip({area.At(part.min), area.At(part.max)});
  PaintSliced(painter, brush, area, ink.color);
  painter.PopClip();
}

Rect UiImage::DrawnArea() const {
  const Rect& area = GetNode().LocalRect();
  if ((fit != ImageFit::KeepAspect && fit != ImageFit::Cover) || !sprite) return area;
  // A square sprite of 100 in an area of 200 by 100 has ratios 2 and 1: `KeepAspect` draws it at
  // 100 by 100, `Cover` at 200 by 200. With a pivot of 0.5 the first starts 50 in from the left,
  // the second 50 below the area.
  const Vec2 ratio = area.Size() / sprite->size;
  const Vec2 size = sprite->size * (fit == ImageFit::Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y));
  const Vec2 corner = area.min + (area.Size() - size) * GetNode().Pivot();
  return {corner, corner + size};
}

void UiImage::PaintSliced(Painter& painter, const Brush& brush, const Rect& area, Rgba tint) const {
  // Needs a sprite, which `PaintGraphic` checks first. With borders only at the sides, a sprite 50
  // high in an area 100 high has its border scale doubled.
  const bool hasOnlyEnds = sprite->border.y == 0 && sprite->border.w == 0;
  painter.FillSliced(brush, area, borderScale * (hasOnlyEnds ? area.Size().y / sprite->size.y : 1), tint);
}

void ForeseeImagesUnder(const Node& root, bool needsItsSize) {
  for (const std::unique_ptr<Behaviour>& behaviour : root.Behaviours()) {
    // Through the cast memo: a popup asks this of its whole tree in every tick while it waits to show.
    const UiImage* image = CastMemo<UiImage>::Cast(behaviour.get());
    // An image with zero alpha is left out because `Paint` would not draw it.
    if (image && image->IsEnabled() && image->sprite && image->color.a > 0)
      image->sprite.Foresee(needsItsSize, Foresight::OnTheWay);
  }
  for (int index = 0; index < root.ChildCount(); ++index) {
    if (const Node& child = root.Child(index); child.IsActiveSelf()) ForeseeImagesUnder(child, needsItsSize);
  }
}

}  // namespace ember
