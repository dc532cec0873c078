/*
 * Names the widget types for the registry and runs the input and layout steps of a tick, each in a
 * fixed order.
 */
#include "engine/widgets/widget_types.h"

#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "engine/input/player_input.h"
#include "engine/text/localized_text.h"
#include "engine/text/world_text.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_scroll_view.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "engine/widgets/layout/layout_group.h"
#include "engine/widgets/pointer_router.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "platform/platform.h"

namespace ember {

void RegisterWidgetTypes(TypeRegistry& types) {
  types.Add<TextStyle, WorldText, LocalizedText>();
  types.Add<Canvas, CanvasGroup, UiClip, UiImage, UiText>();
  types.Add<UiButton, UiToggle, UiSlider, UiScrollView, UiTextInput>();
  types.Add<LayoutItem, FitToContent, RowLayout, ColumnLayout, GridLayout>();
}

void DispatchInput() {
  PlayerInput& input = Inputs();
  // The new events go in first, because the fingers and keystrokes below are read from the same
  // `input`.
  input.Advance(CurrentPlatform().GetInput().TakeEvents());
  Service<PointerRouter>().Route(input.Fingers());
  // The focus is asked for after the fingers are routed, so a press that moves it decides which
  // field gets this tick's keys.
  if (UiTextInput* field = UiTextInput::Focused()) field->Type(input.Keystrokes());
}

void LayOutInterface() {
  // Fitting comes before the layouts, which then work with canvases already fitted.
  Canvas::FitAllToScreen();
  UpdateLayouts();
}

}  // namespace ember
