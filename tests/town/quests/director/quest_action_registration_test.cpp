/*
 * Checks that the quest director of the game has a factory for each step class listed here, under
 * the kind that the class itself reports and not under the opposite one. Kind pairs the runtime
 * type of a class with the kind of a default-made instance, and the test looks each pair up in the
 * registry of a freshly made director. Nothing is played, so a missing or misplaced registration
 * shows up here without a story that uses the step.
 */
#include <typeinfo>
#include <vector>

#include "support/game/game_test.h"
#include "town/quests/actions/ads_show_action.h"
#include "town/quests/actions/button_actions.h"
#include "town/quests/actions/change_active_scene_action.h"
#include "town/quests/actions/character_actions.h"
#include "town/quests/actions/chose_building_action.h"
#include "town/quests/actions/comics_actions.h"
#include "town/quests/actions/comment_action.h"
#include "town/quests/actions/day_night_actions.h"
#include "town/quests/actions/fade_actions.h"
#include "town/quests/actions/grant_quest_action.h"
#include "town/quests/actions/move_camera_actions.h"
#include "town/quests/actions/popup_actions.h"
#include "town/quests/actions/quest_composite_action.h"
#include "town/quests/actions/reward_action.h"
#include "town/quests/actions/scene_object_actions.h"
#include "town/quests/actions/story_flow_actions.h"
#include "town/quests/actions/timeline_actions.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/actions/tutorial_actions.h"
#include "town/quests/director/quest_action_factory.h"
#include "town/quests/director/quest_director.h"
#include "town/story/scene_blackout_action.h"

namespace ember {
namespace {

class DirectorRegistry : public GameTest {};

// Takes the kind from the class itself, so the list cannot drift from what Type() returns. T must
// be default constructible. The pointer to the type info may be kept, since such objects live
// until the program ends.
template <class T>
std::pair<const std::type_info*, QuestActionType> Kind() {
  return {&typeid(T), T().Type()};
}

TEST_F(DirectorRegistry, ServesEveryKindOfStepThatTheStoryKnowsInItsOwnWay) {
  // A new step class has to be added here by hand. Until then nothing in this test notices whether
  // it is registered.
  const std::vector<std::pair<const std::type_info*, QuestActionType>> steps{
      Kind<ChoseBuildingAction>(),
      Kind<ShowTimelineAction>(),
      Kind<PlayComicsAction>(),
      Kind<StartMatchThreeAction>(),
      Kind<InputNameAction>(),
      Kind<PlayCharacterAction>(),
      Kind<MoveCameraToPositionAction>(),
      Kind<MoveCameraToCharacterAction>(),
      Kind<SpawnPrefabAction>(),
      Kind<WaitClickOnButtonAction>(),
      Kind<ShowTutorialHelpAction>(),
      Kind<FadeInAction>(),
      Kind<FadeOutAction>(),
      Kind<QuestCompositeAction>(),
      Kind<TutorialArrowAction>(),
      Kind<SceneBlackoutDescription>(),
      Kind<StartNightAction>(),
      Kind<StartDayAction>(),
      Kind<WaitForComicsEventQuestAction>(),
      Kind<SpawnUIPrefabAction>(),
      Kind<RewardAction>(),
      Kind<WaitClosePopupAction>(),
      Kind<PlayAnimationAction>(),
      Kind<TimerAction>(),
      Kind<AdsShowAction>(),
      Kind<GrantQuestAction>(),
      Kind<ChangeSceneObjectStateAction>(),
      Kind<BlockButtonAction>(),
      Kind<OpenPopupAction>(),
      Kind<AddReactionToCharacter>(),
      Kind<ChangeActiveSceneAction>(),
      Kind<ShowGameViewAction>(),
      Kind<TutorStepCompleteAction>(),
      Kind<ApplyRemoteBalanceAction>(),
      Kind<CommentAction>(),
  };
  // The director is kept in a local because the registry below is only a reference obtained from
  // it.
  const auto director = MakeQuestDirector(contexts());
  const QuestActionFactory& registry = director->Actions();
  for (const auto& [type, kind] : steps) {
    // The opposite kind is checked as well, since a step registered both ways could be served
    // twice. For an Async step this asks for Sync, and for any other kind it asks for Async.
    const QuestActionType other = kind == QuestActionType::Async ? QuestActionType::Sync : QuestActionType::Async;
    EXPECT_TRUE(registry.IsRegistered(*type, kind)) << TypeName(*type);
    EXPECT_FALSE(registry.IsRegistered(*type, other)) << TypeName(*type);
  }
  // This class is deliberately expected to have no sync factory. A task that contains an unserved
  // step passes over it and goes on.
  EXPECT_FALSE(registry.IsRegistered(typeid(CancelFollowCameraAction), QuestActionType::Sync));
}

}  // namespace
}  // namespace ember
