/*
 * Puts itself into the UI context as the canvas in use, in place of the one before.
 */
#include "ui/root/ui_canvas.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"

namespace ember {

void UICanvas::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("PopupBackground", PopupBackground);
  fields("BackgroundShowTime", BackgroundShowTime);
  fields("BackgroundShowCurve", BackgroundShowCurve);
}

void UICanvas::OnInject() { _contexts->gameUI.ReplaceUICanvas(this); }

void UICanvas::Reinject() {
  // The slot can outlive the canvas in it, so both are tested; a living one is left alone.
  if (!_contexts->gameUI.hasUICanvas() || !_contexts->gameUI.uICanvas().value) OnInject();
}

}  // namespace ember
