#include "debug/puzzle/debug_panel_gesture.h"

#include "debug/puzzle/debug_panel.h"
#include "engine/scene/scene_fields.h"

namespace ember {

// A finger that strays begins a drag, which ends the press.
void DebugPanelGesture::OnPointerDown(const PointerEvent& /*event*/) {
  _isHeld = true;
  _heldSince = GameTime::RealNow();
}

void DebugPanelGesture::OnPointerUp(const PointerEvent& /*event*/) { _isHeld = false; }

void DebugPanelGesture::OnUpdate() {
  if (!_isHeld) return;
  if (GameTime::RealNow() - _heldSince < holdSeconds) return;
  _isHeld = false;
  if (DebugPanel* panel = DebugPanel::Main()) panel->ShowUnlock();
}

void DebugPanelGesture::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("holdSeconds", holdSeconds);
}

}  // namespace ember
