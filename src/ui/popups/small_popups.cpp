/*
 * Fills in and opens a few small popups, each of which mostly binds the fields of its template.
 * `WaitPopup` hands its closing back as a callback, and `WarningPopup` takes its text on the way
 * to opening.
 */
#include "ui/popups/small_popups.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/log.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

// A tick turns the minute hand twenty times as far as the hour hand: a full circle takes 360 / 5 =
// 72 ticks for the one and 360 / 0.25 = 1440 for the other.
constexpr float kMinutesDegreesPerTick = 5;
constexpr float kHoursDegreesPerTick = 0.25f;

void TurnClockwise(Node& hand, float degrees) { hand.SetLocalAngle(hand.LocalAngle() - degrees); }

}  // namespace

void WaitPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_hoursHand", _hoursHand);
  fields("_minutesHand", _minutesHand);
}

std::function<void()> WaitPopup::ShowAndGetCloseCallback() {
  Log::Message("Waiter show");
  const Ref<WaitPopup> popup = Contexts::sharedInstance().GetPopup<WaitPopup>();
  if (popup) {
    popup->Open();
    // `OpenClosePopupSystem` passes over popups with this flag.
    popup->Entity->SetNoShadow(true);
  }
  // The callback holds its own reference to the popup. When there was no popup to show, it can
  // still be called and does nothing.
  return [popup] {
    if (popup) popup->CloseAction();
  };
}

void WaitPopup::CloseAction() {
  Log::Message("Waiter close");
  Close();
}

void WaitPopup::OnUpdate() {
  TurnClockwise(*_minutesHand, kMinutesDegreesPerTick);
  TurnClockwise(*_hoursHand, kHoursDegreesPerTick);
}

void WarningPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_warningText", _warningText);
}

void WarningPopup::SetTextAndShow(std::string text) {
  // Set before `Open`, so that the popup never comes up with the previous warning.
  _warningText->text = std::move(text);
  Open();
}

void MessagePopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("MessagesRoot", MessagesRoot);
  fields("AcceptAllButton", AcceptAllButton);
  fields("DividerPrefab", DividerPrefab);
  fields("FacebookMessagePrefab", FacebookMessagePrefab);
  fields("InviteButtonMessagePrefab", InviteButtonMessagePrefab);
}

void CongratulationsWindow::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields.Action("Continue", this, &CongratulationsWindow::Continue);
}

void CongratulationsWindow::Continue() {
  _contexts->gameUI.CloseAllPopups();
  _contexts->FindOrCreatePopup<CongratulationsWindow>();
}

}  // namespace ember
