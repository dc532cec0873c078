/*
 * Pays the purposes that the shared base hands to PayOwn while a puzzle scene is running. PayOwn
 * picks a method by VideoType; the methods reach the running level through `_runTimeData` and the
 * screens through VideoRewards::Existing. Either may be absent, so the methods check for them and
 * carry on without. Where PayOwn reports a finished video itself, it does so after paying.
 */
#include "economy/videos/match3_video_watched_system.h"

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "economy/reward.h"
#include "economy/videos/video_rewards.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/scene_manager.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/popups/lose_screen.h"
#include "puzzle/ui/popups/win_screen.h"
#include "social/analytics/firebase_manager.h"
#include "ui/prelevel/match3_level_info_popup.h"

namespace ember::match3 {

VideoWatchedSystem::VideoWatchedSystem(Contexts& contexts, Ref<RunTimeData> hub)
    : VideoWatchedSystemBase(contexts), _runTimeData(hub) {}

void VideoWatchedSystem::PayOwn(VideoType type) {
  FirebaseManager* analytics = Analytics();
  switch (type) {
    case VideoType::GetBooster:
      GrantBooster();
      if (analytics) analytics->ADFinish(ADType::get_free_booster);
      break;
    // No report here: VideoRewards::GrantLife tells analytics itself that the video is finished,
    // and a second ADFinish would count it twice.
    case VideoType::Life:
      GrantLife();
      break;
    case VideoType::Moves:
      AddMoves();
      break;
    case VideoType::LevelRewardDouble:
      DoubleLevelCoins();
      if (analytics) analytics->ADFinish(ADType::double_victory_reward);
      break;
    case VideoType::QuestAds:
      VideoRewards::OpenQuestReward(_contexts);
      break;
    default:
      break;
  }
}

void VideoWatchedSystem::GrantBooster() {
  const RewardType booster = VideoRewards::BoosterOfDraw(M3Random::Range(0, VideoRewards::kBoosterKinds));
  VideoRewards::OpenBoosterWindow(_contexts, booster);
  const Ref<Match3LevelInfoPopup> popup = VideoRewards::Existing<Match3LevelInfoPopup>(_contexts);
  if (popup && popup->GetNode().IsActive() && popup->IsEnabled()) {
    popup->DisableWatchBtn();
    popup->GetReward(Reward{.type = booster, .count = 1});
  }
  PlayerDataContext& player = _contexts.playerData;
  if (!player.hasBoosterData() || !player.boosterData().value) return;
  BoosterData& boosters = *player.boosterData().value;
  // The amount of the lent booster is added to the inventory entry with the same id: 2 owned and 1
  // lent give 3.
  if (const std::shared_ptr<BoosterInfo> lent = boosters.TemporaryBooster) {
    boosters.GetInfo(lent->Id)->AddAmount(lent->Amount);
  }
}

void VideoWatchedSystem::GrantLife() {
  VideoRewards::GrantLife(_contexts);
  // With the puzzle scene present the level is loaded again, and the new life is granted before
  // that load is asked for.
  if (Scenes().Find(SceneNames::Match3) && _contexts.shared.hasLoading() && _contexts.shared.loading().value) {
    _contexts.shared.loading().value->Load(SceneNames::Match3, true);
  }
  if (FirebaseManager* analytics = Analytics()) {
    analytics->EarnVirtualCurrencyRecommended(RewardType::Heart, VideoRewards::kSource, 1);
  }
}

void VideoWatchedSystem::AddMoves() {
  RunTimeData* hub = _runTimeData.Get();
  SessionInfo* session = hub ? hub->Current() : nullptr;
  if (session) session->AddMove(AdditionalMovesAmount);
  // The added moves do not depend on the lose screen. When there is one, it is marked as used for
  // a video and the rule goes to Wait before it is closed.
  if (const Ref<LoseScreen> lose = VideoRewards::Existing<LoseScreen>(_contexts)) {
    lose->adAlreadyWatched = true;
    if (session) session->Rule().Mode = PlayingMode::Wait;
    lose->Close();
    lose->blockInput = true;
  }
  if (hub && hub->Info) hub->Info->ShowGameplayUI();
}

void VideoWatchedSystem::DoubleLevelCoins() {
  RunTimeData* hub = _runTimeData.Get();
  // Without a hub or a coins assistant the pool is 0 and the balance stays as it is. Otherwise the
  // pool is added once to the balance: 100 coins and a pool of 40 make 140.
  const int pool = hub && hub->CoinsAssistant ? hub->CoinsAssistant->CoinsRewardPool : 0;
  if (const Ref<WinScreen> win = VideoRewards::Existing<WinScreen>(_contexts)) win->SetDoubledReward();
  Contexts::SetCoins(Contexts::Coins() + pool);
}

}  // namespace ember::match3
