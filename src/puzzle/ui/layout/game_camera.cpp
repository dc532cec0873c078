#include "puzzle/ui/layout/game_camera.h"

#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void GameCamera::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Camera", Camera);
}

void GameCamera::OnCreate() {
  if (!Camera) Camera = GetNode().Get<OrthoCamera>();
}

}  // namespace ember
