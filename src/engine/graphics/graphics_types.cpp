/*
 * Adds the cameras, sorting types, drawables and hit shapes to the registry in one call; of the
 * shapes, only the concrete kinds, as HitShape is abstract.
 */
#include "engine/graphics/graphics_types.h"

#include "engine/graphics/hit_shape.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"

namespace ember {

void RegisterGraphicsTypes(TypeRegistry& types) {
  types.Add<OrthoCamera, LightPass, SortingLayerList, SortingGroup>();
  types.Add<SpriteRenderer, SpriteMask, MeshRenderer>();
  types.Add<HitBox, HitCircle, HitPolygon>();
}

}  // namespace ember
