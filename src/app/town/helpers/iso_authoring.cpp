/*
 * Builds a water mesh by projecting a flat quad with the isometric matrix, and names a placed
 * object by walking up its parents.
 */
#include "app/town/helpers/iso_authoring.h"

#include <array>
#include <vector>

#include "engine/data/field_types.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void IsoWaterQuad::IsoMesh() {
  // The quad is 1 high before projection: 3 by 2 gives an aspect of 1.5 and corners at x = -0.75
  // and 0.75. Without the casts, whole-number division would make that 1.
  const float aspect = static_cast<float>(Width) / static_cast<float>(Height);
  const std::array<Vec3, 4> corners{Vec3(-aspect / 2, -0.5f, 0), Vec3(aspect / 2, -0.5f, 0), Vec3(-aspect / 2, 0.5f, 0),
                                    Vec3(aspect / 2, 0.5f, 0)};
  const Mat4 projection = IsoWorld::ProjectionAt(GetNode()).Matrix();

  TriangleMesh mesh;
  // With a fourth component of 0 the matrix's translation has no effect, so the vertices stay
  // centred on the origin.
  for (const Vec3& corner : corners) mesh.vertices.push_back(Vec2(projection * Vec4(corner, 0)));
  mesh.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  mesh.triangles = {0, 2, 1, 2, 3, 1};
  GetNode().Require<MeshRenderer>().mesh = std::move(mesh);
}

void IsoWaterQuad::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Width", Width);
  fields("Height", Height);
  fields.Action("IsoMesh", this, &IsoWaterQuad::IsoMesh);
}

std::string IsoWorld3DCopy::MakeName(const IsoObject& placement) const {
  const Node& own = placement.GetNode();
  const Node* world = World ? &World->GetNode() : nullptr;
  // Stays null for a placement on the world's own node as well; stopping there would leave the
  // chain, and so the name, empty.
  const Node* top = world && &own != world && own.IsInside(*world) ? world : nullptr;
  std::vector<const Node*> chain;
  for (const Node* node = &own; node && node != top; node = node->Parent()) chain.push_back(node);

  std::string name;
  // The chain was gathered from the placement upwards, so it is read backwards.
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) name += (name.empty() ? "" : "/") + (*node)->name;
  return name;
}

void IsoWorld3DCopy::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("World", World);
}

}  // namespace ember
