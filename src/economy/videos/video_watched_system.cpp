/*
 * Pays in the town the purposes that the shared base hands to PayOwn. The booster is drawn from
 * the general random generator and shown in the reward window; the life and the quest go through
 * VideoRewards, which the puzzle's payer uses too.
 */
#include "economy/videos/video_watched_system.h"

#include "economy/videos/video_rewards.h"
#include "ecs/contexts.h"
#include "engine/core/random.h"
#include "social/analytics/firebase_manager.h"

namespace ember {

VideoWatchedSystem::VideoWatchedSystem(Contexts& contexts) : VideoWatchedSystemBase(contexts) {}

void VideoWatchedSystem::PayOwn(VideoType type) {
  FirebaseManager* analytics = Analytics();
  switch (type) {
    case VideoType::GetBooster:
      VideoRewards::OpenBoosterWindow(_contexts,
                                      VideoRewards::BoosterOfDraw(Random().Range(0, VideoRewards::kBoosterKinds)));
      if (analytics) analytics->ADFinish(ADType::get_free_booster);
      break;
    case VideoType::Life:
      VideoRewards::GrantLife(_contexts);
      // ADFinish for the life has already been sent by VideoRewards::GrantLife.
      if (analytics) analytics->EarnVirtualCurrencyRecommended(RewardType::Heart, VideoRewards::kSource, 1);
      break;
    case VideoType::QuestAds:
      VideoRewards::OpenQuestReward(_contexts);
      if (analytics) analytics->ADFinish(ADType::quest_screen);
      break;
    default:
      break;
  }
}

}  // namespace ember
