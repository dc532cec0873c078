#include "puzzle/ui/controls/match3_pause_controller.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/input/player_input.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {

void Match3PauseController::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("show", show);
  fields("menuRoot", menuRoot);
  fields.Action("Show", this, &Match3PauseController::Show);
  fields.Action("Hide", this, &Match3PauseController::Hide);
  fields.Action("Toggle", this, &Match3PauseController::Toggle);
  fields.Action("FixFromButton", this, &Match3PauseController::FixFromButton);
}

bool Match3PauseController::IsSliding() const { return menuRoot && Tweens::IsTweening(*menuRoot); }

// The menu hangs from its anchor by its top edge. Shown, the anchor is the screen's top; hidden, it is as far above
// that as the menu is tall.
float Match3PauseController::HiddenAnchor() const {
  const Node* parent = menuRoot->Parent();
  const float room = parent ? parent->Size().y : 0;
  return room > 0 ? 1 + menuRoot->Size().y / room : 2;
}

void Match3PauseController::SlideTo(float anchor, std::function<void()> done) {
  Node& menu = *menuRoot;
  Tweens::Kill(menu);
  const float from = menu.Anchors().max.y;
  const auto place = [node = Ref(&menu)](float value) {
    if (!node) return;
    Rect anchors = node->Anchors();
    anchors.min.y = anchors.max.y = value;
    node->SetAnchors(anchors);
  };
  Tweens::Between<float>(menu, from, anchor, kSlideSeconds, place)
      .Eased(anchor < from ? Ease::OutCubic : Ease::InCubic)
      .WhenDone(this, std::move(done));
}

void Match3PauseController::Show() {
  if (*Dialogue::IsFallingTutorial || *Dialogue::IsBlockingBoosters || IsSliding() || !menuRoot) return;
  show = true;
  SetWantsPhase(TickPhase::Update, true);
  menuRoot->SetActive(true);
  SlideTo(1, [] {});
}

void Match3PauseController::Hide() {
  if (IsSliding() || !menuRoot) return;
  show = false;
  SlideTo(HiddenAnchor(), [menu = menuRoot] {
    if (menu) menu->SetActive(false);
  });
}

void Match3PauseController::Toggle() {
  if (show) {
    Hide();
  } else {
    Show();
  }
}

void Match3PauseController::FixFromButton() {
  if (menuRoot) Tweens::Kill(*menuRoot);
  Show();
}

void Match3PauseController::OnUpdate() {
  // A hidden menu has no finger to wait for, and sleeps until it is shown again.
  if (!show) return SetWantsPhase(TickPhase::Update, false);
  // The first finger that is lifted closes the menu; the slide keeps the tap that opened it from doing so.
  const std::span<const Finger> fingers = Inputs().Fingers();
  if (!fingers.empty() && fingers.front().phase == FingerPhase::Ended) Hide();
}

}  // namespace ember
