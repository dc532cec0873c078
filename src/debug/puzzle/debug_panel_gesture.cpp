#include "debug/puzzle/debug_panel_gesture.h"

#include "debug/puzzle/debug_panel.h"
#include "engine/scene/scene_fields.h"

namespace ember {

// A finger that strays begins a drag, which ends the press.
void DebugPanelGesture::OnPointerDown(const PointerEvent& /*event*/) {
  _isHeld = true;
  _heldSince = GameTime::RealNow();
  SetWantsPhase(TickPhase::Update, true);
}

void DebugPanelGesture::OnPointerUp(const PointerEvent& /*event*/) { _isHeld = false; }

void DebugPanelGesture::OnUpdate() {
  if (!_isHeld) {
    // Nothing is timed until a finger comes down on it again.
    SetWantsPhase(TickPhase::Update, false);
    return;
  }
  if (GameTime::RealNow() - _heldSince < holdSeconds) return;
  _isHeld = false;
  if (DebugPanel* panel = DebugPanel::Main()) panel->ShowUnlock();
}

void DebugPanelGesture::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("holdSeconds", holdSeconds);
}

}  // namespace ember
