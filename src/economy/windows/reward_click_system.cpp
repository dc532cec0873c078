/*
 * Carries a press of the gift button to the reward window in two steps, joined by the quest
 * window's popup entity. The button sets the click on that entity, and the reactive system picks
 * it up and opens `RewardWindow`. No rewards are handed over here.
 */
#include "economy/windows/reward_click_system.h"

#include "economy/windows/reward_windows.h"
#include "ecs/contexts.h"
#include "town/quests/window/quest_window.h"

namespace ember {
namespace {

constexpr const char* kTutorialPopups[] = {"TutorialArrows", "TutorialHelpMessagePopup"};

}  // namespace

void RewardButton::ClickAction() {
  for (const char* name : kTutorialPopups) {
    // Asked first because `FindOrCreatePopup` throws for an unknown popup.
    if (!_contexts->HasPopup(name)) continue;
    GameUIEntity& popup = _contexts->FindOrCreatePopup(name);
    if (popup.hasInstance() && popup.instance().value && popup.isOpen()) popup.SetClose(true);
  }
  if (_contexts->HasPopup("QuestWindow")) _contexts->FindOrCreatePopup("QuestWindow").SetClick(true);
}

RewardClickSystem::RewardClickSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameUI, GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::PopupType(),
                                                           GameUIMatcher::Click())),
      _contexts(contexts) {}

// The matcher lets through any clicked popup with a view. The type must be exactly `QuestWindow`;
// a subclass would not pass.
bool RewardClickSystem::Accepts(const GameUIEntity& entity) const {
  return entity.popupType().value && *entity.popupType().value == typeid(QuestWindow);
}

// The entities are not looked at: several clicks in one batch still open the one window.
void RewardClickSystem::React(const EntityList<GameUIEntity>& /*entities*/) {
  _contexts.FindOrCreatePopup<RewardWindow>().SetOpen(true);
}

}  // namespace ember
