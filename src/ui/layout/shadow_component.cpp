/*
 * Paints a sprite inside the node's rectangle and stretches its edges out to the corners of the
 * root canvas. Each paint builds the canvas's corners and the node's own in pairs with equal
 * texture coordinates, which carries the edge of the sprite outwards unchanged.
 */
#include "ui/layout/shadow_component.h"

#include <array>

#include "engine/graphics/painter.h"
#include "engine/widgets/canvas.h"

namespace ember {
namespace {

constexpr std::size_t kCornerCount = 4;
// The indices in kTriangles rely on this order: corner 1 is vertex 1 on the canvas and vertex 5 on
// the node.
const std::array<Vec2, kCornerCount> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

/// The first four vertices are the canvas's corners, the others the graphic's own.
constexpr std::array<std::uint32_t, 30> kTriangles{0, 1, 5, 5, 1, 2, 2, 6, 5, 5, 4, 0, 0, 4, 3,
                                                   3, 4, 7, 7, 4, 5, 5, 6, 7, 7, 6, 2, 2, 3, 7};

Vec2 CornerOf(const Node& node, Vec2 share) { return node.LocalRect().min + node.Size() * share; }

}  // namespace

void ShadowComponent::Describe(Fields& fields) {
  UiGraphic::Describe(fields);
  fields("sprite", sprite);
}

void ShadowComponent::PaintGraphic(Painter& painter, const Ink& ink) const {
  const Node& node = GetNode();
  const Node& canvas = Canvas::RootOf(node)->GetNode();
  std::array<PaintVertex, 2 * kCornerCount> vertices;
  for (std::size_t index = 0; index < kCornerCount; ++index) {
    const Vec2& share = kCorners[index];
    // Goes through world space into the node's own, so that the outer corners stay on the canvas
    // wherever the node is moved or scaled. The node must be under a canvas.
    vertices[index] = {Vec2(node.ToLocal(canvas.ToWorld(Vec3(CornerOf(canvas, share), 0)))), share, ink.color};
    vertices[kCornerCount + index] = {CornerOf(node, share), share, ink.color};
  }
  painter.Triangles({.sprite = sprite, .isGrey = ink.isGrey}, vertices, kTriangles);
}

}  // namespace ember
