/*
 * Watches for finger releases in the screen's corner and uploads the log after enough of them.
 * `OnUpdate` runs the time window down and passes a release to `CountTap`, which calls `Send` on
 * the last tap needed. From then on `_lockRequest` stops all counting until the upload's answer
 * clears it.
 */
#include "debug/log/log_tracer_detect.h"

#include <string>

#include "debug/log/dev_helper.h"
#include "engine/engine.h"
#include "engine/input/player_input.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "ui/popups/message_box_popup.h"

namespace ember {

bool LogTracerDetect::IsInCorner(Vec2 position, Vec2 screen) {
  // On a screen of 1000 by 2000, x must be from about 930 and y from about 1860, each below the
  // screen's own size.
  return screen.x - kCornerShare * screen.x <= position.x && position.x < screen.x &&
         screen.y - kCornerShare * screen.y <= position.y && position.y < screen.y;
}

void LogTracerDetect::Describe(Fields& fields) { Behaviour::Describe(fields); }

void LogTracerDetect::OnUpdate() {
  if (_lockRequest) return;
  _operationTime -= GameTime::Delta();
  // Done before this frame's release is looked at, so a tap that comes too late counts as the
  // first of a new series.
  if (_operationTime <= 0) _counter = 0;

  // The platform turns the mouse into the first finger, so that a release of its button ends that finger.
  const auto fingers = Inputs().Fingers();
  if (fingers.empty() || fingers.front().phase != FingerPhase::Ended) return;
  CountTap(fingers.front().position, Vec2(CurrentPlatform().GetDisplay().Size()));
}

void LogTracerDetect::CountTap(Vec2 position, Vec2 screen) {
  if (!IsInCorner(position, screen)) {
    _counter = 0;
    return;
  }
  _operationTime = kTapWindowSeconds;
  if (++_counter < kTapsToSend) return;
  _lockRequest = true;
  _counter = 0;
  Send();
}

void LogTracerDetect::Send() {
  // The answer may come after this object is gone, so it is held as a `Ref` and tested; the
  // message is shown either way.
  DevHelper::sendLog([self = Ref(this)](bool ok, const std::string& text) {
    if (self) self->_lockRequest = false;
    if (ok) MessageBoxPopup::ShowMessage("Logs was uploaded", "ID: " + text, "ok", nullptr, true);
  });
}

}  // namespace ember
