#include "economy/videos/video_watched_system.h"

#include "economy/videos/video_rewards.h"
#include "ecs/contexts.h"
#include "engine/core/random.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

constexpr int kBoosterKinds = 3;

}  // namespace

VideoWatchedSystem::VideoWatchedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.plugins,
                     PluginsMatcher::AllOf(PluginsMatcher::VideoWatched(), PluginsMatcher::VideoType())),
      _contexts(contexts) {}

bool VideoWatchedSystem::Accepts(const PluginsEntity& entity) const {
  return entity.isVideoWatched() && entity.hasVideoType();
}

void VideoWatchedSystem::React(const EntityList<PluginsEntity>& entities) {
  PluginsEntity& ads = *entities.begin();
  const VideoType type = ads.videoType().value;
  // Cleared first, so that a reward that fails cannot be paid again by the next news.
  ads.RemoveVideoType();
  ads.SetVideoWatched(false);
  Pay(type);
}

void VideoWatchedSystem::Pay(VideoType type) {
  FirebaseManager* analytics = Analytics();
  switch (type) {
    case VideoType::GetBooster:
      VideoRewards::OpenBoosterWindow(_contexts, VideoRewards::BoosterOfDraw(Random().Range(0, kBoosterKinds)));
      if (analytics) analytics->ADFinish(ADType::get_free_booster);
      break;
    case VideoType::Life:
      VideoRewards::GrantLife(_contexts);
      if (analytics) analytics->EarnVirtualCurrencyRecommended(RewardType::Heart, VideoRewards::kSource, 1);
      break;
    case VideoType::FreeSpin:
      VideoRewards::RaiseFreeSpin();
      if (analytics) analytics->ADFinish(ADType::wheel_double_reward);
      break;
    case VideoType::DailyDouble:
      VideoRewards::RaiseDailyDouble();
      if (analytics) analytics->ADFinish(ADType::double_daily_bonus);
      break;
    case VideoType::QuestAds:
      VideoRewards::OpenQuestReward(_contexts);
      if (analytics) analytics->ADFinish(ADType::quest_screen);
      break;
    case VideoType::AdvancePerLevel:
      VideoRewards::MarkLevelAdvance(_contexts);
      break;
    case VideoType::OneMoreMove:
      VideoRewards::MarkOneMoreMove(_contexts);
      break;
    case VideoType::Moves:
    case VideoType::OfferReward:
    case VideoType::LevelRewardDouble:
      break;
  }
}

}  // namespace ember
