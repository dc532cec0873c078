/// Free-form triangles in the world: a highlight over some cells, a sheet of water, a cover over a district.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/drawable.h"
#include "engine/graphics/painter.h"

namespace ember {

/// The lists beside `vertices` are as long as it, or empty.
struct TriangleMesh {
  std::vector<Vec2> vertices;
  std::vector<Vec2> uv;
  std::vector<Vec2> secondUv;
  std::vector<Rgba> colors;
  /// Three vertex numbers each, drawn in this order.
  std::vector<std::uint32_t> triangles;

  void Describe(Fields& fields);
};

class MeshRenderer final : public Drawable {
 public:
  TriangleMesh mesh;
  /// Repeats by `uv`, moved by `uvOffset`. Without one the triangles have plain colour.
  SpriteRef sprite;
  Vec2 uvOffset{0, 0};
  /// Takes the place of `sprite` in the triangles whose `secondUv` is not negative.
  SpriteRef secondSprite;
  Rgba color;
  BlendMode blend = BlendMode::Normal;

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;
};

}  // namespace ember
