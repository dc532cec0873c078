/*
 * Builds the system lists that the town's loop runs, and the empty collections its scenes fill.
 * CreateWorldSystems makes one feature and passes it through the Add functions in turn, so the
 * order of those calls, and of the lines within each, is the order of the systems in the list. The
 * contexts are what the systems share: what one writes there, those after it can read in the same
 * pass, and those before it only in the next. CreateLateWorldSystems makes a separate list for the
 * late update. The caller owns both lists, as nothing is kept here.
 */
#include "app/world/world_systems.h"

#include "app/camera/camera_systems.h"
#include "app/input/touch_systems.h"
#include "app/loading/loading_systems.h"
#include "app/town/buildings/building_systems.h"
#include "app/town/night/night_behaviour_collection.h"
#include "app/town/timelines/timeline_manager.h"
#include "economy/daily_bonus/daily_bonus_cooldown_system.h"
#include "economy/free_coins/free_daily_coins_cooldown_system.h"
#include "economy/lives/infinite_cooldown_system.h"
#include "economy/lives/live_cooldown_system.h"
#include "economy/premium/premium_account_system.h"
#include "economy/return_bonus/return_reward_system.h"
#include "economy/videos/facebook_login_reward_system.h"
#include "economy/videos/video_watched_system.h"
#include "economy/wheel/wheel_games_count_cooldown_system.h"
#include "economy/windows/reward_click_system.h"
#include "ecs/contexts.h"
#include "ecs/feature.h"
#include "events/systems/events_activation_control_system.h"
#include "events/systems/events_calendar_system.h"
#include "events/systems/events_condition_control_system.h"
#include "events/systems/events_controller_system.h"
#include "events/systems/events_different_reactions_system.h"
#include "events/systems/mini_event_reaction_system.h"
#include "foundation/config/game_config_manager.h"
#include "persistence/saving/save_data_system.h"
#include "persistence/saving/sync_player_data_system.h"
#include "social/friends/get_app_request_facebook_system.h"
#include "social/friends/request_facebook_friends_system.h"
#include "social/friends/send_app_request_system.h"
#include "social/friends/update_ask_lives_popup_system.h"
#include "social/initialize_plugins_system.h"
#include "social/rate_us/rate_us_popup_control_system.h"
#include "town/characters/ai/ai_helper.h"
#include "town/characters/bubbles/sync_speech_bubble_system.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/characters/reactions/reaction_validation_systems.h"
#include "town/characters/spawning/character_spawn_systems.h"
#include "town/characters/systems/character_view_systems.h"
#include "town/quests/quest_play_systems.h"
#include "town/quests/quest_state_systems.h"
#include "town/quests/shop_tutor_system.h"
#include "town/quests/window/quest_window_systems.h"
#include "ui/hud/hud_systems.h"
#include "ui/popups/popup_systems.h"

namespace ember {
namespace {

// These stand at the head of the list, so that what they put into the contexts is there for every
// later group in the same pass. Placed further down, they would leave the groups above them one
// pass behind.
void AddInput(SystemList& systems, Contexts& contexts) {
  systems.Add<ProcessTick>(contexts);
  systems.Add<InputSystem>(contexts);
  systems.Add<DropClicksSystem>(contexts);
}

// The loading screen's template is needed by the first system alone, which is why only this group
// takes it as a parameter.
void AddServices(SystemList& systems, Contexts& contexts, const TemplateRef<LoadingScreen>& loadingScreen) {
  systems.Add<InitializeLoadingSystem>(contexts, loadingScreen);
  systems.Add<InitalizeTimelinesSystem>(contexts);
  // The config reference is default-constructed, so it names no asset here.
  systems.Add<InitializePluginsSystem>(contexts, false, AssetRef<GameConfigManager>());

  systems.Add<EventsCalendarSystem>(contexts);
  systems.Add<EventsControllerSystem>(contexts);
  systems.Add<MiniEventReactionSystem>(contexts);

  systems.Add<SpawnDefaultCharacters>(contexts);

  systems.Add<SendAppRequestSystem>(contexts);
  systems.Add<UpdateAskLivesPopupSystem>(contexts);
}

// The place of SaveDataSystem at the end matters: it has its turn after the other systems of this
// group have made their changes. Quests, buildings and the later groups follow it, so what they
// change comes after its turn in that pass.
void AddPlayerData(SystemList& systems, Contexts& contexts) {
  systems.Add<LiveCooldownSystem>(contexts);

  // Each infinite component has a system type of its own, and none adds itself. A new component of
  // this kind needs its own line here, or its cooldown will not run in the town.
  systems.Add<InfiniteLivesComponentCooldownSystem>(contexts);
  systems.Add<InfinitePreBooster1ComponentCooldownSystem>(contexts);
  systems.Add<InfinitePreBooster2ComponentCooldownSystem>(contexts);
  systems.Add<InfinitePreBooster3ComponentCooldownSystem>(contexts);

  systems.Add<WheelGamesCountCooldownSystem>(contexts);

  systems.Add<RequestFacebookFriendsSystem>(contexts);
  systems.Add<GetAppRequestFacebookSystem>(contexts);

  systems.Add<FacebookLoginRewardSystem>(contexts);

  systems.Add<SyncPlayerDataSystem>(contexts);

  systems.Add<PremiumAccountSystem>(contexts);

  // Kept here and not in AddQuests, so that it has its turn before both the saving system below
  // and the whole quest group.
  systems.Add<ChangeActiveQuestsSystem>(contexts);
  systems.Add<SaveDataSystem>(contexts);
}

// The systems that start and initialize quests come before those that fill the window. The task
// click comes before PlayQuestSystem, so that what a click sets off can be taken up within the
// same pass.
void AddQuests(SystemList& systems, Contexts& contexts) {
  systems.Add<AutoStartActiveQuestsSystem>(contexts);
  systems.Add<InitializeQuestsSystem>(contexts);
  systems.Add<AddQuestToWindowSystem>(contexts);
  systems.Add<ScheduleQuestSystem>(contexts);
  systems.Add<RemoveCompletedQuestFromWindowSystem>(contexts);
  systems.Add<RefreshQuestIfLoadingFinishedSystem>(contexts);
  systems.Add<QuestTaskClickSystem>(contexts);
  systems.Add<PlayQuestSystem>(contexts);
}

// The click systems stand before those that replace, pay or cancel, so that a choice made in a
// pass can be carried out in that pass.
void AddBuildings(SystemList& systems, Contexts& contexts) {
  systems.Add<InitializeBuildingsSystem>(contexts);
  systems.Add<UpdateBuildingStateSystem>(contexts);
  systems.Add<UpdateChoseBuildingPanelSystem>(contexts);
  systems.Add<ChoseBuildingOptionClickSystem>(contexts);
  systems.Add<BuidingClickSystem>(contexts);
  systems.Add<ReplaceBuildingAfterInstallSystem>(contexts);
  systems.Add<PayForBuildingAndClosePanelSystem>(contexts);
  systems.Add<CancelBuildingClosePanelSystem>(contexts);
  systems.Add<ReopenSceneSystem>(contexts);
}

// Builds a named feature of its own, which the caller then adds as a single entry.
// DestroyCharacterSystem is last, so the other systems here have had their turn with a character
// before it goes.
std::unique_ptr<SystemList> CreateCharactersSystem(Contexts& contexts) {
  auto systems = std::make_unique<Feature>("Characters");
  systems->Add<SyncPositionSystem>(contexts);
  systems->Add<SyncRotationSystem>(contexts);
  systems->Add<SwitchWalkAnimationSystem>(contexts);
  systems->Add<SwitchSitAnimationSystem>(contexts);
  systems->Add<RotateCharacterAlongPathSystem>(contexts);
  systems->Add<DestroyCharacterSystem>(contexts);
  return systems;
}

// Uses both forms of Add: one builds a system from its type and arguments, the other takes over a
// list that is already made. The AI comes last, so what it decides reaches the two entries above
// it in the next pass.
void AddCharacters(SystemList& systems, Contexts& contexts) {
  systems.Add(CreateCharactersSystem(contexts));
  systems.Add<UpdateCharacterStateSystem>(contexts);
  systems.Add(AIHelper::CreateAISystems(contexts));
}

void AddInterface(SystemList& systems, Contexts& contexts) {
  systems.Add<UpdateTopPanelSystem>(contexts);
  // Before the clicks are served, so that the cross it presses is served in the same pass.
  systems.Add<BackKeyClosesPopupSystem>(contexts);
  systems.Add<ClickOnPopupButtonSystem>(contexts);
  // Creating comes before opening, and opening before closing, so a popup can pass from one step
  // to the next without waiting for another pass.
  systems.Add<CreatePopupSystem>(contexts);
  systems.Add<OpenPopupSystem>(contexts);
  systems.Add<ClosePopupSystem>(contexts);
  systems.Add<UpdateMatch3LevelNumberSystem>(contexts);

  // Follows the character group, so it works with what this pass has already done to the
  // characters.
  systems.Add<SyncSpeechBubbleSystem>(contexts);
  systems.Add<PopupBackgroundSystem>(contexts);
  systems.Add<RewardClickSystem>(contexts);
  systems.Add<OpenClosePopupSystem>(contexts);
}

// This group comes after AddInterface, so a popup that one of these systems asks for is not seen
// by the popup systems until the next pass.
void AddPrompts(SystemList& systems, Contexts& contexts) {
  systems.Add<ReturnRewardSystem>(contexts);
  systems.Add<DailyBonusCooldownSystem>(contexts);
  systems.Add<FreeDailyCoinsCooldownSystem>(contexts);

  systems.Add<RateUsPopupControlSystem>(contexts);

  systems.Add<ShopTutorSystem>(contexts);
  systems.Add<ReactionValidationSystems>(contexts);
}

// Clamping has to stay last. If it came before the inertia system, a position that inertia carried
// past the bounds would stay there for the rest of the pass.
void AddCamera(SystemList& systems, Contexts& contexts) {
  systems.Add<CameraBoundsSystem>(contexts);
  systems.Add<ScrollSystem>(contexts);
  systems.Add<CameraSpeedSystem>(contexts);
  systems.Add<ZoomSystem>(contexts);
  systems.Add<CameraInertiaSystem>(contexts);
  systems.Add<CameraPositionClampingSystem>(contexts);
}

// The last group of the pass, so it meets the contexts as all the others have left them.
void AddOutcomes(SystemList& systems, Contexts& contexts) {
  systems.Add<EventsActivationControlSystem>(contexts);
  systems.Add<EventsDifferentReactionsSystem>(contexts);
  systems.Add<EventsConditionControlSystem>(contexts);

  systems.Add<VideoWatchedSystem>(contexts);

  systems.Add<QuestsPopupAutoOpenSystem>(contexts);
}

}  // namespace

// Treat the sequence of these calls as part of the behaviour: moving a group changes which changes
// its systems see in the current pass and which in the next.
std::unique_ptr<SystemList> CreateWorldSystems(Contexts& contexts, const TemplateRef<LoadingScreen>& loadingScreen) {
  auto systems = std::make_unique<Feature>("World loop");
  AddInput(*systems, contexts);
  AddServices(*systems, contexts, loadingScreen);
  AddPlayerData(*systems, contexts);
  AddQuests(*systems, contexts);
  AddBuildings(*systems, contexts);
  AddCharacters(*systems, contexts);
  AddInterface(*systems, contexts);
  AddPrompts(*systems, contexts);
  AddCamera(*systems, contexts);
  AddOutcomes(*systems, contexts);
  return systems;
}

// The camera group belongs to the main list, so by the time this list runs from the late update,
// the camera has taken its place for the frame.
std::unique_ptr<SystemList> CreateLateWorldSystems(Contexts& contexts) {
  auto systems = std::make_unique<SystemList>();
  systems->Add<LookToCameraSystem>(contexts);
  return systems;
}

// Call this before the town's scenes wake. A later call puts fresh collections in place of the
// current ones, and whatever had signed up with those is missing from the new ones.
void InstallTownCollections(Contexts& contexts) {
  contexts.input.ReplaceGridDataCollection(std::make_shared<GridDataCollection>());
  contexts.input.ReplaceNightBehaviourCollection(std::make_shared<NightBehaviourCollection>());
}

}  // namespace ember
