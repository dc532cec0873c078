/*
 * Fills a type registry with the quest classes that data may refer to. The work is one function
 * with no state of its own: the caller owns the registry and passes it in. Types are given as
 * template arguments, so the set is fixed when the program is built.
 */
#include "town/quests/quest_types.h"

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
#include "town/quests/message_view_fade_view.h"
#include "town/quests/quest_description.h"
#include "town/quests/window/new_task_popup.h"
#include "town/quests/window/quest_task_view.h"
#include "town/quests/window/quest_window.h"

namespace ember {

// Nothing is discovered by itself: a new step needs its header included above and its class added
// to one of these lists, and including the header alone does not register it. Call this before
// reading data that names these types.
void RegisterQuestTypes(TypeRegistry& types) {
  // Assets and views; the lists below hold the steps a task is built from.
  types.Add<QuestDescriptionCollectionAsset, MessageViewFadeView, NewTaskPopup, QuestTaskView, QuestWindow>();
  types.Add<AdsShowAction, CancelFollowCameraAction, CommentAction, GrantQuestAction, QuestCompositeAction,
            RewardAction, TimerAction>();
  types.Add<BlockButtonAction, InputNameAction, OpenPopupAction, ShowGameViewAction, WaitClickOnButtonAction,
            WaitClosePopupAction>();
  types.Add<ApplyRemoteBalanceAction, FadeInAction, FadeOutAction, StartMatchThreeAction>();
  // `AddReactionToCharacter` is a step too, although its name lacks the usual ending, so a search
  // for "Action" misses it.
  types.Add<AddReactionToCharacter, MoveCameraToCharacterAction, MoveCameraToPositionAction, PlayCharacterAction>();
  types.Add<ChangeActiveSceneAction, ChangeSceneObjectStateAction, ChoseBuildingAction, PlayAnimationAction,
            ShowTimelineAction, SpawnPrefabAction, StartDayAction, StartNightAction>();
  types.Add<PlayComicsAction, ShowTutorialHelpAction, SpawnUIPrefabAction, TutorialArrowAction, TutorStepCompleteAction,
            WaitForComicsEventQuestAction>();
}

}  // namespace ember
