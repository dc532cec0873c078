/*
 * Leads an old save through a letter to kept progress or to a reset. `CheckStateOfMigration` picks
 * the letter and polls a shared answer that the letter's callbacks fill in. Keeping the progress
 * ends in `MigrationGame`; accepting the reset runs `StartResetProfile` and then `LogOutFinish`,
 * which leaves a preference behind so that the reward can be paid later. Refusing the reset does
 * not raise the stored version here, so the save still counts as old at the next check.
 */
#include "persistence/migration/migration_helper.h"

#include "economy/reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_manager.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/paths.h"
#include "foundation/roots/resource_root.h"
#include "persistence/booster_type.h"
#include "persistence/records/resource_data.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_requests.h"
#include "ui/popups/letter_migration_popup.h"

namespace ember {
namespace {

constexpr float kLoadingPollSeconds = 0.1f;
constexpr float kAnswerPollSeconds = 0.3f;
constexpr int kLogOutWaitSeconds = 1;
constexpr const char* kStartScene = "start";

const GameConfigManager& Config(const Contexts& contexts) { return *contexts.assets.resourceRoot().value->GameConfig; }

bool IsOldSave(const Contexts& contexts) {
  return contexts.playerData.globalVersionData().value < ResourceData::GLOBAL_VERSION;
}

// The last level still counts as within the game: with a limit of 300, level 300 is not beyond it
// and 301 is.
bool IsBeyondTheLevels(const Contexts& contexts) {
  return contexts.playerData.currentMatch3Level().value > Config(contexts).Match3LevelBlock();
}

}  // namespace

Routine MigrationHelper::CheckStateOfMigration(Contexts& contexts) {
  if (IsOldSave(contexts)) {
    while (contexts.shared.hasLoading() && contexts.IsLoading()) co_await Seconds{kLoadingPollSeconds};
  }

  // The letter may be answered after this routine has been dropped.
  const auto outcome = std::make_shared<std::optional<MigrationState>>();
  const Callback goOn = [outcome] { *outcome = MigrationState::MSContinue; };
  const Callback breakOff = [outcome] { *outcome = MigrationState::MSBreak; };
  if (IsUnSyncLessLevels(contexts)) {
    SimpleMail(contexts, goOn);
  } else if (IsUnSyncMoreLevels(contexts)) {
    // Acceptance breaks off and refusal goes on, so the order of these two callbacks matters.
    HardMail(contexts, breakOff, goOn);
  } else {
    // No letter is due, so the answer is set at once and the wait below ends without a pause.
    goOn();
  }

  while (!*outcome) co_await Seconds{kAnswerPollSeconds};
  // The loop above has seen the answer: the default is never taken.
  co_yield outcome->value_or(MigrationState::MSContinue);
}

bool MigrationHelper::IsUnSyncLessLevels(const Contexts& contexts) {
  return IsOldSave(contexts) && !IsBeyondTheLevels(contexts);
}

bool MigrationHelper::IsUnSyncMoreLevels(const Contexts& contexts) {
  return IsOldSave(contexts) && IsBeyondTheLevels(contexts);
}

void MigrationHelper::SimpleMail(Contexts& contexts, Callback onClose) {
  // Holds `contexts` by reference, so that object must live until the letter is closed.
  const auto keepProgress = [&contexts, onClose = std::move(onClose)] {
    if (onClose) onClose();
    contexts.playerData.ReplaceGlobalVersionData(ResourceData::GLOBAL_VERSION);
    MigrationGame();
  };
  contexts.gameUI.CloseAllPopups();
  LetterMigrationPopup::ShowSimply(keepProgress, true);
}

void MigrationHelper::HardMail(Contexts& contexts, Callback onClose, Callback onCloseAction) {
  const auto accept = [onClose = std::move(onClose)] {
    // The progress is wiped before the caller hears of the acceptance.
    StartResetProfile();
    if (onClose) onClose();
  };
  const auto decline = [onCloseAction = std::move(onCloseAction)] {
    MigrationGame();
    if (onCloseAction) onCloseAction();
  };
  contexts.gameUI.CloseAllPopups();
  LetterMigrationPopup::ShowHard(accept, decline);
}

void MigrationHelper::MigrationGame() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Starts at 0 to skip `Unknown` and ends at `RocketPrebooster`, which marks nine boosters. A
  // type added after that one needs a new upper bound.
  for (int type = 0; type <= static_cast<int>(BoosterType::RocketPrebooster); ++type) {
    player.SetIntValue(KeyPrefixBoosterMigration + EnumName(static_cast<BoosterType>(type)), 1);
  }
  player.Save();
}

// Clears and sets up the player's data again before the server is asked. A reply and an error both
// lead to `LogOutFinish`, so the restart does not depend on a successful log-out.
void MigrationHelper::StartResetProfile() {
  InitializePlayerDataSystem::ClearAll();
  InitializePlayerDataSystem::InitializeInternal(Contexts::sharedInstance());
  ServerRequests::LogOut(
      LogOutFinish, [](const std::string&, ErrorResponse_ErrorCode) { LogOutFinish(); }, kLogOutWaitSeconds);
}

void MigrationHelper::LogOutFinish() {
  Contexts& contexts = Contexts::sharedInstance();
  contexts.SaveTerms();
  if (contexts.playerData.hasActiveQuestsStateData()) contexts.playerData.RemoveActiveQuestsStateData();
  // A save made during the wait for the server may have written the old story again.
  Guard("forgetting the old story", Paths::ClearQuestsData);
  // `StartBalance::UpdatePlayerData` looks for this 1, pays the reward and sets it back to 0.
  Prefs().SetInt(KeyMigrationReward, 1);
  if (const Ref<NetworkTcpManager> session = *NetworkTcpManager::sharedInstance) session->Disconnect();
  // Tweens end before the start scene is loaded, so those now running do not carry over into it.
  Tweens::KillAll();
  Service<SceneManager>().Load(kStartScene);
}

// Pays each time it is called and leaves the preference alone; the caller has to check and clear
// it.
void MigrationHelper::RewardAndSave() {
  Contexts& contexts = Contexts::sharedInstance();
  for (const MigrationReward& reward : Config(contexts).MigrationRewardsContent())
    Reward{reward.Type, reward.Amount}.Save();
  contexts.playerData.Save();
}

}  // namespace ember
