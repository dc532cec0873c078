/*
 * Draws a triangle mesh by handing the painter one triangle per call, each with the sprite chosen
 * for it, and passes the fields of mesh and renderer to `Fields` by name.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

// An empty list yields the type's default value for every vertex; in a filled one, `at` throws if
// the vertex number is out of range.
template <class T>
T ValueOf(const std::vector<T>& channel, std::uint32_t vertex) {
  return channel.empty() ? T{} : channel.at(vertex);
}

}  // namespace

void TriangleMesh::Describe(Fields& fields) {
  fields("vertices", vertices);
  fields("uv", uv);
  fields("secondUv", secondUv);
  fields("colors", colors);
  fields("triangles", triangles);
}

void MeshRenderer::Draw(Painter& painter) const {
  static constexpr std::array<std::uint32_t, 3> kInOrder{0, 1, 2};
  for (std::span rest(mesh.triangles); rest.size() >= 3; rest = rest.subspan(3)) {
    // The first corner alone decides for the whole triangle. The other two then read `secondUv` as
    // well, whatever its sign there, and `uvOffset` moves only the first sprite.
    const bool isSecond = secondSprite && !mesh.secondUv.empty() && mesh.secondUv.at(rest[0]).x >= 0;
    const auto corner = [&](std::uint32_t vertex) {
      return PaintVertex{mesh.vertices.at(vertex),
                         isSecond ? mesh.secondUv.at(vertex) : ValueOf(mesh.uv, vertex) + uvOffset,
                         ValueOf(mesh.colors, vertex) * color};
    };
    painter.Triangles({.sprite = isSecond ? secondSprite : sprite, .blend = blend},
                      std::array{corner(rest[0]), corner(rest[1]), corner(rest[2])}, kInOrder);
  }
}

void MeshRenderer::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("mesh", mesh);
  fields("sprite", sprite);
  fields("uvOffset", uvOffset);
  fields("secondSprite", secondSprite);
  fields("color", color);
  fields("blend", blend);
}

}  // namespace ember
