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

// The anchors' top edge moves between the screen's top (1) and where the menu hangs out of sight above it (0 puts its
// bottom at the top edge, for a menu anchored to the full height).
void Match3PauseController::SlideTo(float top, std::function<void()> done) {
  Node& menu = *menuRoot;
  Tweens::Kill(menu);
  const Rect start = menu.Anchors();
  Tweens::Between<float>(menu, start.max.y, top, kSlideSeconds,
                         [node = Ref(&menu), start](float value) {
                           if (!node) return;
                           Rect anchors = node->Anchors();
                           anchors.max.y = value;
                           anchors.min.y = start.min.y + (value - start.max.y);
                           node->SetAnchors(anchors);
                         })
      .Eased(top > start.max.y ? Ease::OutCubic : Ease::InCubic)
      .WhenDone(this, std::move(done));
}

void Match3PauseController::Show() {
  if (*Dialogue::IsFallingTutorial || *Dialogue::IsBlockingBoosters || IsSliding() || !menuRoot) return;
  show = true;
  menuRoot->SetActive(true);
  SlideTo(1, [] {});
}

void Match3PauseController::Hide() {
  if (IsSliding() || !menuRoot) return;
  show = false;
  SlideTo(0, [menu = menuRoot] {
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
  Match3Root::OnUpdate();
  if (!show) return;
  // The first finger that is lifted closes the menu; the slide keeps the tap that opened it from doing so.
  const std::span<const Finger> fingers = Inputs().Fingers();
  if (!fingers.empty() && fingers.front().phase == FingerPhase::Ended) Hide();
}

}  // namespace ember
