/*
 * Keeps the layout's full width in view by enlarging the camera's size on narrow screens, checked
 * every frame but worked out only when the screen size changes.
 */
#include "puzzle/ui/layout/game_camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace ember {

void GameCamera::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Camera", Camera);
  fields("Backdrop", Backdrop);
}

void GameCamera::OnCreate() {
  if (!Camera) Camera = GetNode().Get<OrthoCamera>();
  if (Camera) _layoutSize = Camera->size;
  if (Backdrop) _backdropScale = Backdrop->LocalScale();
}

void GameCamera::Fit() {
  const Vec2i size = CurrentPlatform().GetDisplay().Size();
  if (size == _fittedTo || !Camera || _layoutSize <= 0 || size.x <= 0 || size.y <= 0) return;
  _fittedTo = size;
  const Vec2 screen(size);
  // A 1024 by 768 screen gives 1.78 / 1.33, so a growth of about 1.33; wider shapes stay at 1.
  // Growth multiplies the stored sizes, so repeated fits do not add up.
  const float growth = std::max(1.0f, kLayoutAspect / (screen.x / screen.y));
  Camera->size = _layoutSize * growth;
  if (Backdrop) Backdrop->SetLocalScale(_backdropScale * growth);
}

}  // namespace ember
