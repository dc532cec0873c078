/*
 * Clears the screen of popups and the head-up display, then opens the small or the big reward
 * window and fills it.
 */
#include "town/quests/actions/reward_action.h"

#include "economy/windows/base_reward_window.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/data/field_types.h"
#include "ui/root/game_ui_view.h"

namespace ember {

void RewardAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("rewards", rewards);
  fields("smallReward", smallReward);
  fields("textId", textId);
}

Stream RewardAsyncDirectorFactory::Create(QuestsEntity&,
                                          const QuestPostActionDescription* questPostActionDescription) const {
  // The cast gives null for a null pointer as well as for another class, so both throw here, while
  // the task is built.
  const auto* action = dynamic_cast<const RewardAction*>(questPostActionDescription);
  if (!action) throw EngineError("Description is null (questPostActionDescription)");

  return Stream::Do([&contexts = _contexts, action = *action] {
    // Must come before the window is opened, or it would be closed with the rest.
    contexts.gameUI.CloseAllPopups();
    // Hides the display, with its animation and unforced.
    contexts.gameUI.gameUIView().value->Play(false, false, false);
    GameUIEntity& popup = contexts.FindOrCreatePopup(action.smallReward ? "RewardWindow" : "BigRewardWindow");
    popup.SetOpen(true);
    // A view of another class stays open but gets no reward or title.
    if (auto* window = popup.instance().value.As<BaseRewardWindow>()) {
      window->SetReward(action.rewards, false, "storyline_reward");
      window->ChangeRewardScreenSettings(false);
      window->SetTitle(action.textId);
    }
  });
}

}  // namespace ember
