#include "app/town/night_manager.h"

#include "engine/data/field_types.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void NightManager::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("NightCamera", NightCamera);
  fields("AnimationTime", AnimationTime);
  fields("Curve", Curve);
}

}  // namespace ember
