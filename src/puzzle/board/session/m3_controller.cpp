/*
 * Carries a level's outcome into player data, analytics and popups. Loading the puzzle scene
 * subscribes the handlers to the puzzle's static events; from then on the rule's win, loss,
 * out-of-moves and restart events drive everything. The handlers reach the level through the
 * RunTimeData hub, which may be absent, so each use has a fallback. Counters kept in the player
 * data link one level to the next and decide when a booster is advised. A small migration helper
 * lives beside the controller and works when a level is created.
 */
#include "puzzle/board/session/m3_controller.h"

#include <algorithm>

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "ecs/player_data_components.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/migration/migration_helper.h"
#include "persistence/records/match3_result.h"
#include "persistence/records/resource_data.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/levels_asset_decompose.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/popups/advice_popup.h"
#include "puzzle/ui/popups/lose_screen.h"
#include "puzzle/ui/popups/win_screen.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"
#include "social/analytics/af_manager.h"
#include "social/analytics/firebase_manager.h"
#include "social/analytics/m3_analytics.h"
#include "ui/prelevel/match3_level_info_popup.h"
#include "ui/prelevel/prebooster_info.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

/// A win gives a life back, up to this many, whatever the premium benefits allow elsewhere.
constexpr int kMaxLivesAfterWin = 5;
/// Losses in a row, and levels in a row without a pre-level booster, after which one is advised.
constexpr int kFailuresBeforeAdvice = 3;
constexpr const char* kLastLevelFailedKey = "last_level_failed";
constexpr const char* kMovesUsageKey = "Moves";
constexpr const char* kAnyBoosterUsageKey = "AnyBoosterUsed";

Contexts& Shared() { return Contexts::sharedInstance(); }

/// The popup's view, or null when the registry does not list it.
template <class T>
T* PopupIfListed() {
  // The registry is asked first, so that GetPopup is not called for an unlisted type.
  Contexts& contexts = Shared();
  return contexts.HasPopup(TypeName<T>()) ? contexts.GetPopup<T>().Get() : nullptr;
}

/// "Moves" and whether any booster was used, in the level's booster usage record.
void RecordBoosterUsage(int movesMade) {
  RunTimeData* hub = RunTimeData::SharedInstance();
  ember::BoosterAssistant* boosters = hub ? hub->BoosterAssistant.Get() : nullptr;
  if (!boosters) return;
  std::map<std::string, int>& usage = boosters->boostersUsageOnLvlInfo;
  // Worked out before the two summary keys are written, since a positive move count would
  // otherwise pass for a booster. A record without entries and 20 moves gives "Moves" 20 and
  // "AnyBoosterUsed" 0.
  const bool anyUsed = std::ranges::any_of(usage, [](const auto& entry) { return entry.second > 0; });
  usage[kMovesUsageKey] = movesMade;
  usage[kAnyBoosterUsageKey] = anyUsed ? 1 : 0;
}

bool PreboosterWasUsed() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  return hub && hub->BoosterAssistant && hub->BoosterAssistant->PreboosterWasUsed;
}

void SettleTemporaryBooster(PlayerDataContext& player) {
  if (player.hasBoosterData()) player.boosterData().value->SubtractTempBoosterRemain();
}

int PoolOfTheLevel() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  return hub && hub->CoinsAssistant ? hub->CoinsAssistant->CoinsRewardPool : 0;
}

/// The previews of a record's goals, for the pre-level popup.
std::vector<Node*> GoalPreviews(const LevelDesign* design) {
  if (!design) return {};
  // The goal templates fill themselves in from the record, which therefore must be one of our own.
  LevelDesign preview = design->Clone();
  return preview.GetGoals();
}

}  // namespace

// Defined here and not in the class, because the unique_ptr member needs M3Migration to be a
// complete type, and the header defines that class only after this one.
M3Controller::M3Controller() = default;
M3Controller::~M3Controller() = default;

void M3Controller::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Levels", Levels);
}

void M3Controller::OnCreate() {
  *_instance = this;
  Loading::OnLoadSceneAction->Add(this, &M3Controller::SceneLoadedHandler);
}

void M3Controller::OnDestroy() {
  // Another controller may have taken the slot in the meantime; it must not be cleared by the one
  // that goes.
  if (_instance->Get() == this) *_instance = nullptr;
  Loading::OnLoadSceneAction->RemoveAll(this);
}

void M3Controller::SceneLoadedHandler(const std::string& scene) {
  // Runs for each scene reported as loaded. Any scene but the puzzle drops the helpers, which ends
  // the migration's listener as well; the next puzzle scene builds new ones.
  if (!EqualsIgnoringCase(scene, SceneNames::Match3)) {
    _analytics.reset();
    _migration.reset();
    return;
  }
  _analytics = std::make_unique<M3Analytics>();
  _migration = std::make_unique<M3Migration>();
  SubscribeToEngine();
}

void M3Controller::SubscribeToEngine() {
  Project::FieldCreated->Add(this, &M3Controller::FieldCreatedHandler);
  Project::OnLevelWin->Add(this, &M3Controller::LevelWinHandler);
  Project::OnLevelFailed->Add(this, &M3Controller::LevelFailedHandler);
  Project::OnOutOfMoves->Add(this, &M3Controller::OutOfMovesHandler);
  Project::OnAskRestart->Add(this, &M3Controller::AskRestartHandler);
}

int M3Controller::CurrentLevelNumber() { return Contexts::Match3Level(); }

std::shared_ptr<const LevelDesign> M3Controller::GetCurrentDesign() {
  const M3Controller* controller = Instance();
  if (!controller || !controller->Levels) {
    EngineLog::Warning("The puzzle's result bridge has no level catalogue");
    return nullptr;
  }
  const LevelsAssetDecompose& catalogue = controller->Levels->GetInstance();
  const int level = CurrentLevelNumber();
  const int count = static_cast<int>(catalogue.Levels.size());
  if (level < 1 || count == 0) return nullptr;
  // Levels count from 1 and records from 0. With 100 records, level 1 reads index 0, while levels
  // 100 and 105 both read index 99.
  return catalogue.GetDesign(std::min(level, count) - 1);
}

void M3Controller::ShowPopup() {
  Contexts& contexts = Shared();
  Match3LevelInfoPopup* popup = PopupIfListed<Match3LevelInfoPopup>();
  if (!popup) return;
  const std::shared_ptr<const LevelDesign> design = GetCurrentDesign();
  // The local shared pointer keeps the record alive while its goals are cloned. The popup is
  // filled before it is opened.
  popup->Init(CurrentLevelNumber(), design && design->IsHard, GoalPreviews(design.get()));
  contexts.FindOrCreatePopup<Match3LevelInfoPopup>().SetOpen(true);
}

bool M3Controller::PlaysOnEndlessLives() {
  const PlayerDataContext& player = Shared().playerData;
  // The component alone is not enough: an etaTime equal to DataConst counts as no endless lives.
  return player.hasInfiniteLivesCooldown() &&
         player.infiniteLivesCooldown().etaTime != LivesCooldownComponent::DataConst;
}

void M3Controller::TakeLevelLife() {
  if (CurrentLevelNumber() == 1) return;
  PlayerDataContext& player = Shared().playerData;
  if (!PlaysOnEndlessLives()) {
    const int lives = player.hasLives() ? player.lives().value.Data() : 0;
    // Stops at zero: 3 lives become 2, and 0 stay 0.
    player.ReplaceLives(SafeInt(std::max(lives - 1, 0)));
  }
  // Set during endless lives too, as only the life is spared there. LevelWinHandler writes the 0
  // that takes it back.
  player.SetIntValue(kLastLevelFailedKey, 1);
  player.Save(DataTypes::Resources);
}

void M3Controller::ReportLostLives(int lives) {
  if (FirebaseManager* analytics = Analytics()) {
    analytics->SpendVirtualCurrencyRecommended(RewardType::Heart, "match3_fail", lives);
  }
}

void M3Controller::FieldCreatedHandler() {
  Contexts& contexts = Shared();
  contexts.shared.loading().value->GetLoadingScreen().DoHide(0.1f);
  Loading::MarkArrived(contexts);
}

void M3Controller::LevelWinHandler(LevelRule& rule) {
  PlayerDataContext& player = Shared().playerData;
  // Read before the player's level is replaced below, after which CurrentLevelNumber would no
  // longer be the level just won.
  const std::string wonLevel = std::to_string(CurrentLevelNumber());
  SettleTemporaryBooster(player);

  const int pool = PoolOfTheLevel();
  // The new totals are worked out on this copy first; the player data itself changes only with the
  // Replace calls below.
  ResourceData snapshot = player.CreateResourceData();
  snapshot.CurrentMatchThreeLevel += 1;
  snapshot.Stars += 1;
  // 3 lives become 4, and 5 stay 5.
  snapshot.Lives = std::min<std::uint64_t>(snapshot.Lives + 1, kMaxLivesAfterWin);
  snapshot.Coins += pool;

  if (Shared().plugins.hasAF()) {
    AFManager& attribution = *Shared().plugins.aF().value;
    // The two calls get different numbers: after a win on level 12 this one receives 13, the level
    // reached, and TrackProgress receives "12".
    attribution.LevelCompleted(snapshot.CurrentMatchThreeLevel);
    attribution.TrackProgress(wonLevel, true);
  }
  player.SetIntValue(kLastLevelFailedKey, 0);

  player.ReplaceMatch3LevelRewardCoins(pool);
  player.ReplaceCurrentMatch3Level(snapshot.CurrentMatchThreeLevel);
  player.ReplaceLives(SafeInt(static_cast<std::int64_t>(snapshot.Lives)));
  player.ReplaceStars(snapshot.Stars);
  player.ReplaceCoins(SafeInt(snapshot.Coins));
  player.ReplaceLevelFailed(0);
  const int ignored = player.hasPreboosterIgnore() ? player.preboosterIgnore().value : 0;
  // Counts levels in a row without a pre-level booster, wins and losses alike; using one starts
  // again from 0. LevelFailedHandler reads it to decide on the advice.
  player.ReplacePreboosterIgnore(PreboosterWasUsed() ? 0 : ignored + 1);
  player.ReplaceWheelGamesCounter((player.hasWheelGamesCounter() ? player.wheelGamesCounter().value : 0) + 1);

  RecordBoosterUsage(rule.Current() ? rule.Current()->MovesMade : 0);
  // The new totals are all in place by now, and they go to the save before the result and the win
  // screen announce the level's end.
  player.Save(DataTypes::Resources);

  // No moves left at the win makes it a last-turn win.
  const bool onLastMove = Match3InfoAnalytics::leftWinSteps() == 0;
  player.ReplaceMatchThreeCompleted(
      std::make_shared<Match3Result>(onLastMove ? Match3ResultTypes::LastTurnWin : Match3ResultTypes::Win));

  if (WinScreen* screen = PopupIfListed<WinScreen>()) {
    // The amount is handed over before the popup opens. It is the same pool that was added to the
    // player's coins.
    screen->SetRewardCoins(pool);
    Shared().FindOrCreatePopup<WinScreen>().SetOpen(true);
  }
}

void M3Controller::SaveMatch3LoseResult(LevelRule& rule) {
  PlayerDataContext& player = Shared().playerData;
  // An existing counter is raised in place; without one the first loss creates it at 1. A win sets
  // it to 0, so it holds losses in a row.
  if (player.hasLevelFailed()) {
    player.levelFailed().value += 1;
  } else {
    player.ReplaceLevelFailed(1);
  }
  const int ignored = player.hasPreboosterIgnore() ? player.preboosterIgnore().value : 0;
  player.ReplacePreboosterIgnore(PreboosterWasUsed() ? 0 : ignored + 1);
  // Exactly one of the two reports runs: the hub's when there is a hub, the plain lost-life event
  // otherwise.
  if (RunTimeData* hub = RunTimeData::SharedInstance()) {
    hub->LevelFailAnalytic(1);
  } else {
    ReportLostLives(1);
  }
  SettleTemporaryBooster(player);

  const SessionInfo* session = rule.Current();
  // One scored goal is enough for an ordinary loss. Without a session nothing counts as scored,
  // and the result is NoScoreLose.
  const bool anyScored = session && std::ranges::any_of(session->Goals(), [](const Ref<ALevelGoal>& goal) {
                           return goal && goal->Scored;
                         });
  player.ReplaceMatchThreeCompleted(
      std::make_shared<Match3Result>(anyScored ? Match3ResultTypes::Lose : Match3ResultTypes::NoScoreLose));
}

void M3Controller::LevelFailedHandler(LevelRule& rule) {
  // Has to come first: it raises the two counters that the advice below depends on, so this loss
  // is already included in them.
  SaveMatch3LoseResult(rule);
  PlayerDataContext& player = Shared().playerData;
  if (Shared().plugins.hasAF()) Shared().plugins.aF().value->TrackProgress(std::to_string(CurrentLevelNumber()), false);

  const int failed = player.hasLevelFailed() ? player.levelFailed().value : 0;
  const int ignored = player.hasPreboosterIgnore() ? player.preboosterIgnore().value : 0;
  RunTimeData* hub = RunTimeData::SharedInstance();
  // Both counters must reach 3. Three losses in a row with a booster used on the last of them
  // leave the second at 0, and no advice is given.
  const bool adviseBooster = failed >= kFailuresBeforeAdvice && ignored >= kFailuresBeforeAdvice;
  AdvicePopup* advice = adviseBooster && hub && hub->Info ? hub->Info->AdvicePopup.Get() : nullptr;
  // When no advice can be generated, the restart popup takes its place, so the player is not left
  // without a way on.
  if (advice && advice->GenerateBoosterAdvice()) {
    advice->Show();
    // Starts the count again, so the next advice needs three more levels without a pre-level
    // booster.
    player.ReplacePreboosterIgnore(0);
  } else {
    ShowRestartPopup(rule, "");
  }
  player.ReplaceWheelGamesCounter((player.hasWheelGamesCounter() ? player.wheelGamesCounter().value : 0) + 1);
  RecordBoosterUsage(rule.Current() ? rule.Current()->MovesMade : 0);
  // Nothing is saved: the life was taken, and saved, when the level started.
}

void M3Controller::OutOfMovesHandler() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  SessionInfo* session = hub ? hub->Current() : nullptr;
  // The event may arrive when the rule is in another mode; then nothing opens.
  if (!session || session->Rule().Mode != PlayingMode::OutOfMoves) return;
  LoseScreen* screen = PopupIfListed<LoseScreen>();
  // A screen that is already showing is left alone, so a repeated event does not open it again.
  if (!screen || screen->GetNode().IsActive()) return;
  Shared().FindOrCreatePopup<LoseScreen>().SetOpen(true);
  if (hub->Info) hub->Info->HideUI();
}

void M3Controller::AskRestartHandler(LevelRule& rule, const std::string& chosenBoosterId) {
  ShowRestartPopup(rule, chosenBoosterId);
}

Match3LevelInfoPopup* M3Controller::ShowRestartPopup(LevelRule& rule, const std::string& chosenBoosterId) {
  Contexts& contexts = Shared();
  Match3LevelInfoPopup* popup = PopupIfListed<Match3LevelInfoPopup>();
  if (!popup) return nullptr;
  RunTimeData* hub = RunTimeData::SharedInstance();
  const ember::LevelAssistant* levels = hub ? hub->LevelAssistant.Get() : nullptr;
  const LevelDesign* design = levels && levels->Current ? levels->Current.get() : nullptr;
  // The level being played comes from the hub's LevelAssistant; the player's own level number is
  // used only when there is none.
  popup->Init(levels ? levels->CurrentLevelNumber : CurrentLevelNumber(), design && design->IsHard,
              GoalPreviews(design));
  const Ref<LevelRule> restarted = &rule;
  const Ref<M3Controller> self = this;
  // The popup may close after the rule or the controller has gone, so both are held as Refs and
  // tested. Closing it is what leads to RestartHandler.
  popup->SetCloseCallback([self, restarted] {
    if (self && restarted) self->RestartHandler(*restarted);
  });
  // An id passed with the restart request selects that booster by pressing its button, as the
  // player would. An unknown id selects nothing.
  if (!chosenBoosterId.empty()) {
    for (const Ref<PreboosterInfo>& booster : popup->PresessionBoosters) {
      if (booster && booster->GetBoosterName() == chosenBoosterId) {
        booster->OnButtonClick();
        break;
      }
    }
  }
  contexts.FindOrCreatePopup<Match3LevelInfoPopup>().SetOpen(true);
  return popup;
}

void M3Controller::RestartHandler(LevelRule& rule) {
  if (MusicPlayer* music = MusicPlayer::SharedInstance->Get()) music->PlaySoundWithName("ButtonTap");
  // The rule leaves the level first; unloading the scene is the last step, once nothing here needs
  // the rule any more.
  rule.ExitFromMatch3();
  if (FirebaseManager* analytics = Analytics()) analytics->Match3Quit("restart_screen");
  Shared().shared.loading().value->Unload(SceneNames::Match3);
}

// Booster states of an earlier version.

M3Migration::M3Migration() : _listener(std::make_unique<Object>()) {
  // M3Migration is not an engine object itself, so the listener it owns stands as the subscriber.
  // The handler captures a bare this, which is why the two must live equally long.
  Project::LevelCreated->Add(_listener.get(), [this](SessionInfo& session) { LevelCreatedHandler(session); });
}

M3Migration::~M3Migration() = default;

void M3Migration::LevelCreatedHandler(SessionInfo& session) {
  // Kept in a member because CheckBoostersMigrationState takes no argument and does nothing to the
  // boosters until a manager is known.
  _tutorialManager = &session.Rule().TutorialManager();
  CheckBoostersMigrationState();
}

void M3Migration::CheckBoostersMigrationState() {
  PlayerDataContext& player = Shared().playerData;
  bool migrated = false;
  if (_tutorialManager && player.hasBoosterData()) {
    BoosterData& boosters = *player.boosterData().value;
    for (const TutorialManager::DetailedUnlockInfo& info : _tutorialManager->BoostersTutorInfo.BoostersUnlockInfos) {
      const std::string key =
          std::string(MigrationHelper::KeyPrefixBoosterMigration) + std::string(EnumName(info.type));
      // A stored 1 marks a booster still to be settled. It is set to 0 below, so each booster is
      // handled once.
      if (player.GetIntValue(key) != 1) continue;
      const std::string name = BoosterData::GetBoosterNameByType(info.type);
      const int amount = boosters.GetInfo(name)->Amount.Data();
      // The comparison is strict: for unlockOnLevel 10 it is false on level 10 and true from level
      // 11. The amount passed is the one the booster holds now.
      boosters.ChangeLock(name, info.unlockOnLevel < Contexts::Match3Level(), amount);
      player.SetIntValue(key, 0);
      migrated = true;
    }
  }
  EngineLog::Message(std::string("Booster migration:") + (migrated ? "True" : "False"));
  // Saves only when a state has changed, so ordinary level starts cost no extra write here.
  if (migrated) player.Save();
}

}  // namespace ember
