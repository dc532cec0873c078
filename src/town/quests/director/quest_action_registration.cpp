/*
 * Builds the table that decides which factory plays each class of story step, and hands it to a
 * new director. The factories are made once, here, and then serve every play of their steps. A new
 * class of step needs a line here: without one, the registry logs an error when the step comes up
 * and the story goes on without it.
 */
#include <memory>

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
#include "town/quests/actions/reward_action.h"
#include "town/quests/actions/scene_object_actions.h"
#include "town/quests/actions/story_flow_actions.h"
#include "town/quests/actions/timeline_actions.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/actions/tutorial_actions.h"
#include "town/quests/director/composite_director_factory.h"
#include "town/quests/director/quest_action_factory.h"
#include "town/quests/director/quest_director.h"
#include "town/story/scene_blackout_action.h"

namespace ember {
namespace {

// The factory's `Description` alias names the class of step, so a line below needs to give the
// factory alone.
template <class Factory>
void Async(QuestActionFactory& registry, Contexts& contexts) {
  // The class is given explicitly because it cannot be deduced from a pointer to the derived
  // factory.
  registry.RegisterAsyncAction<typename Factory::Description>(std::make_shared<Factory>(contexts));
}

template <class Factory>
void Sync(QuestActionFactory& registry, Contexts& contexts) {
  // A factory of the asynchronous kind does not convert to this parameter, so one put in the wrong
  // list does not compile.
  registry.RegisterSyncAction<typename Factory::Description>(std::make_shared<Factory>(contexts));
}

}  // namespace

// One factory for each class of step. A class that came twice would keep the later one.
std::shared_ptr<QuestDirector> MakeQuestDirector(Contexts& contexts) {
  // It must be made as a `shared_ptr`, since `SyncStep` calls `shared_from_this`.
  auto actions = std::make_shared<QuestActionFactory>();
  QuestActionFactory& registry = *actions;
  // Lookups go by class, so the order of these lines has no effect on play.
  Async<ChoseBuildingAsyncDirectorFactory>(registry, contexts);
  Async<ShowTimelineAsyncDirectorFactory>(registry, contexts);
  Async<PlayComicsAsyncDirectorFactory>(registry, contexts);
  Async<StartMatchThreeAsyncDirectorFactory>(registry, contexts);
  Async<InputNameAsyncDirectorFactory>(registry, contexts);
  Async<PlayCharacterActionDirectorFactory>(registry, contexts);
  Async<MoveCameraToPositionDirectorFactory>(registry, contexts);
  Async<MoveCameraToCharacterDirectorFactory>(registry, contexts);
  Async<SpawnPrefabAsyncDirectorFactory>(registry, contexts);
  Async<WaitClickOnButtonAsyncDirectorFactory>(registry, contexts);
  Async<ShowTutorialHelpAsyncDirectorFactory>(registry, contexts);
  Async<FadeInActionDirectorFactory>(registry, contexts);
  Async<FadeOutActionDirectorFactory>(registry, contexts);
  // Registered by hand, because its constructor also takes the registry, through which it plays
  // its children. It holds a plain reference: the registry owns this factory, and a `shared_ptr`
  // back would form a cycle that is never freed.
  registry.RegisterAsyncAction<QuestCompositeAction>(std::make_shared<CompositeDirectorFactory>(contexts, registry));
  Async<TutorialArrowActioAsyncDirector>(registry, contexts);
  Async<SceneBlackoutActionProcessor>(registry, contexts);
  Async<StartNightActionFactory>(registry, contexts);
  Async<StartDayActionFactory>(registry, contexts);
  Async<WaitForComicsEventQuestActionProcessor>(registry, contexts);
  Async<SpawnUIPrefabActionAsyncDirectorFactory>(registry, contexts);
  Async<RewardAsyncDirectorFactory>(registry, contexts);
  Async<WaitClosePopupAsyncDirectorFactory>(registry, contexts);
  Async<PlayAnimationAsyncDirectorFactory>(registry, contexts);
  Async<TimerActionFactory>(registry, contexts);
  Async<AdsShowActionFactory>(registry, contexts);
  // From here on come the steps done in one call, which go into the registry's other map.
  Sync<GrantQuestActionFactory>(registry, contexts);
  Sync<ChangeSceneObjectStateDirectorFactory>(registry, contexts);
  Sync<BlockButtonActionSyncDirector>(registry, contexts);
  Sync<OpenPopupSyncDirectoryFactory>(registry, contexts);
  Sync<AddReactionToCharacterSyncDirectorFactory>(registry, contexts);
  Sync<ChangeActiveSceneFactory>(registry, contexts);
  Sync<ShowGameViewActionDirectorFactory>(registry, contexts);
  Sync<TutorStepCompleteDirectorFactory>(registry, contexts);
  Sync<ApplyRemoteBalanceDirectorFactory>(registry, contexts);
  // Its factory takes no contexts, so the helper above does not fit.
  registry.RegisterSyncAction<CommentAction>(std::make_shared<CommentActionDirectorFactory>());
  // The move hands over the pointer and leaves the registry where it is, so the reference held by
  // the composite factory stays valid.
  return std::make_shared<QuestDirector>(contexts, std::move(actions));
}

}  // namespace ember
