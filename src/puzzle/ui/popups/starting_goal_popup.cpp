#include "puzzle/ui/popups/starting_goal_popup.h"

#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/hud/target_panel.h"

namespace ember {

void StartingGoalPopup::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("Director", Director);
  fields("TargetPanel", TargetPanel);
  fields("UI", UI);
  fields("X2PlaceFeature", X2PlaceFeature);
  fields("OneMoreMovePlaceFeature", OneMoreMovePlaceFeature);
}

void StartingGoalPopup::Show() {
  if (GetNode().IsActiveSelf()) return;
  GetNode().SetActive(true);
}

void StartingGoalPopup::OnEnable() {
  if (!Director) Director = GetNode().Get<TimelineDirector>();
  // First, as the goals may give way at once.
  StartRoutine(ForeseeDisplay());
  StartRoutine(Present());
}

Routine StartingGoalPopup::Present() {
  AudioAssistant::Shot(openSound);
  if (Director) {
    Director->Play();
    TimelineDirector* director = Director.Get();
    co_await WaitWhile([director] { return director->IsPlaying(); });
  }
  GetNode().SetActive(false);
  if (UI) ShowDisplay(*UI);
  if (RunTimeData) FieldAssistant().fieldLogicDelay = false;
}

// The display's counters, goals and booster badges fill themselves in as they start and update, on the tick after it
// is shown; drawn before that, it would show its placeholders. So it is see-through until then.
void StartingGoalPopup::ShowDisplay(Node& display) {
  CanvasGroup* look = display.Get<CanvasGroup>();
  if (!look) look = &display.Add<CanvasGroup>();
  const float alpha = look->alpha;
  look->alpha = 0;
  display.SetActive(true);
  Tweens::After(look, 0, [look = Ref(look), alpha] {
    if (look) look->alpha = alpha;
  });
}

Routine StartingGoalPopup::ForeseeDisplay() {
  while (UI && !UI->IsActiveSelf()) {
    ForeseeImagesUnder(*UI);
    co_await NextFrame{};
  }
}

}  // namespace ember
