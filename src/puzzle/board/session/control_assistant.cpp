/*
 * Turns the first finger into calls on the level's rule or into click events, depending on the
 * current mode. ControlRoutine is the driver: it waits until input has settled, then handles one
 * frame at a time for as long as IsControl holds, and goes back to waiting after a break. The
 * press readers look at the live finger list on each call and store nothing. Simulated clicks skip
 * the finger and go straight to the events.
 */
#include "puzzle/board/session/control_assistant.h"

#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/input/player_input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/hit_test.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/wait_with_delay.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {
namespace {

// The pointer leads into the input's own list, so it is read at once and not kept across frames.
const Finger* FirstFinger() {
  const std::span<const Finger> fingers = Inputs().Fingers();
  return fingers.empty() ? nullptr : &fingers.front();
}

}  // namespace

void ControlAssistant::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("controlCamera", controlCamera);
  fields("SessionAssistant", SessionAssistant);
}

void ControlAssistant::OnBuilt() {
  // A reference stored with the scene wins over the search.
  if (SessionAssistant) return;
  if (const Scene* scene = GetNode().GetScene()) {
    SessionAssistant = scene->FindFirst<ember::SessionAssistant>(Among::All);
  }
}

bool ControlAssistant::isBegan() const {
  const Finger* finger = FirstFinger();
  return finger && finger->phase == FingerPhase::Began;
}

bool ControlAssistant::isFinished() const {
  const Finger* finger = FirstFinger();
  return finger && finger->phase == FingerPhase::Ended;
}

bool ControlAssistant::isPress() const { return FirstFinger() != nullptr; }

Vec2 ControlAssistant::getPoint() const {
  const Finger* finger = FirstFinger();
  // The origin is also a valid point, so callers test isPress first when the difference matters.
  if (!finger || !controlCamera) return {0, 0};
  return controlCamera->ScreenToWorld(finger->position);
}

bool ControlAssistant::IsOverUI() const {
  const Finger* finger = FirstFinger();
  return finger && IsOverInterface(finger->position);
}

bool ControlAssistant::IsControl() const {
  if (GameTime::Scale() <= 0 || !SessionAssistant) return false;
  const SessionInfo* session = SessionAssistant->CurrentSession();
  return session && session->IsPlaying;
}

Routine ControlAssistant::WaitForControl() {
  WaitWithDelay settled([this] { return IsControl(); }, kSettleTime);
  co_await settled.Wait();
}

Routine ControlAssistant::ControlRoutine(Ref<LevelRule> rule) {
  // The outer loop lasts as long as the session; the inner one ends at each pause, which brings
  // the settle time round again.
  while (SessionAssistant && SessionAssistant->CurrentSession()) {
    co_await WaitForControl();
    while (IsControl() && rule) {
      switch (currentMode) {
        case ControlMode::Regular: {
          const bool began = isBegan();
          const bool pressing = isPress();
          const bool overUi = IsOverUI();
          const Vec2 point = pressing ? getPoint() : Vec2{0, 0};
          rule->Control(began, pressing, overUi, point, isFinished());
          break;
        }
        case ControlMode::Click:
          ClickControl();
          break;
        case ControlMode::Autopilot:
          break;
      }
      // With a finger down the wait below is already fulfilled, so this step is what keeps the
      // loop to one pass a frame.
      co_await NextFrame{};
      // Without a finger on the screen every mode leaves the rule as it is, so the loop sleeps until one comes down
      // or input ends, and wakes in the same frame as it would have looked.
      co_await WaitUntil([this, &rule] { return isPress() || !IsControl() || !rule; });
    }
  }
}

Slot* ControlAssistant::SlotAt(Vec2 point) const {
  // Shapes that belong to no cell are passed over; the first one with a Slot among its parents
  // decides.
  for (HitShape* shape : PickAll(point)) {
    if (Slot* slot = shape->GetNode().GetInParents<Slot>()) return slot;
  }
  return nullptr;
}

void ControlAssistant::ClickControl() {
  if (!isBegan()) return;
  // A press on the interface is dropped, except while the dialogue's InteractiveGUI flag is set.
  if (IsOverUI() && !*Dialogue::InteractiveGUI) return;
  // A press beside the board is ordinary play.
  Slot* slot = SlotAt(getPoint());
  if (!slot) return;
  // A cell that is not interactive raises no click, but the tap below is raised for it all the
  // same.
  if (Slot::IsInteractive(*slot)) OnClick.Raise(*slot);
  OnTap->Raise();
}

Slot* ControlAssistant::GetSlotFromTouch() const { return isPress() ? SlotAt(getPoint()) : nullptr; }

void ControlAssistant::SimulateClick(Vec2i position) {
  const Ref<RunTimeData> hub = SessionAssistant ? SessionAssistant->RunTimeData : nullptr;
  if (!hub) return;
  // Neither the mode nor IsInteractive is checked here, so a replayed click reaches the listeners
  // for whatever cell is found at the position.
  if (Slot* slot = hub->SlotManager->All.Get(position)) OnClick.Raise(*slot);
}

void ControlAssistant::SimulateTap() { OnTap->Raise(); }

void ControlAssistant::GloveUse() { OnGloveUse.Raise(); }

}  // namespace ember
