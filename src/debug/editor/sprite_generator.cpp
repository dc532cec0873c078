/*
 * Works out where the corners of a box in isometric space appear in the world.
 */
#include "debug/editor/sprite_generator.h"

#include "engine/iso/iso_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void SpriteGenerator::Area::Describe(Fields& fields) {
  fields("center", center);
  fields("size", size);
}

SpriteGenerator::Corners SpriteGenerator::MarkedArea() {
  FindIsoWorld();
  const Mat4 projection = IsoWorld ? IsoWorld->projection.Matrix() : IsoProjection{}.Matrix();
  const Vec3 half = FillArea.size * 0.5f;
  Corners corners;
  for (std::size_t corner = 0; corner < corners.size(); ++corner) {
    // Each bit picks a side: corner 5 is binary 101, so x and height are high and y is low.
    const Vec3 side((corner & 1U) ? 1 : -1, (corner & 2U) ? 1 : -1, (corner & 4U) ? 1 : -1);
    // The fourth component is 1 so that the projection's translation applies.
    corners[corner] = Vec3(projection * Vec4(FillArea.center + side * half, 1));
  }
  return corners;
}

void SpriteGenerator::FindIsoWorld() {
  // A world that is already set is never replaced.
  if (IsoWorld) return;
  if (const Scene* scene = GetNode().GetScene()) IsoWorld = scene->FindFirst<ember::IsoWorld>(Among::All);
}

void SpriteGenerator::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("SpriteSize", SpriteSize);
  fields("Sprites", Sprites);
  fields("FillArea", FillArea);
  fields("IsoWorld", IsoWorld);
}

}  // namespace ember
