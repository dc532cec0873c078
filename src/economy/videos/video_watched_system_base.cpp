/*
 * Waits for plugin entities that carry both the watched flag and a VideoType, and turns the news
 * into one payment. React takes the type, clears both marks and calls Pay, which either pays a
 * shared purpose through VideoRewards or hands the type to the derived class's PayOwn.
 */
#include "economy/videos/video_watched_system_base.h"

#include "economy/videos/video_rewards.h"
#include "ecs/contexts.h"
#include "social/analytics/firebase_manager.h"

namespace ember {

VideoWatchedSystemBase::VideoWatchedSystemBase(Contexts& contexts)
    : ReactiveSystem(contexts.plugins,
                     PluginsMatcher::AllOf(PluginsMatcher::VideoWatched(), PluginsMatcher::VideoType())),
      _contexts(contexts) {}

bool VideoWatchedSystemBase::Accepts(const PluginsEntity& entity) const {
  return entity.isVideoWatched() && entity.hasVideoType();
}

void VideoWatchedSystemBase::React(const EntityList<PluginsEntity>& entities) {
  PluginsEntity& ads = *entities.begin();
  // Copied before RemoveVideoType, because the component that holds the type is gone after it.
  const VideoType type = ads.videoType().value;
  // Cleared first, so that a reward that fails cannot be paid again by the next news.
  ads.RemoveVideoType();
  ads.SetVideoWatched(false);
  Pay(type);
}

void VideoWatchedSystemBase::Pay(VideoType type) {
  FirebaseManager* analytics = Analytics();
  switch (type) {
    case VideoType::FreeSpin:
      VideoRewards::RaiseFreeSpin();
      if (analytics) analytics->ADFinish(ADType::wheel_double_reward);
      return;
    case VideoType::DailyDouble:
      VideoRewards::RaiseDailyDouble();
      if (analytics) analytics->ADFinish(ADType::double_daily_bonus);
      return;
    case VideoType::AdvancePerLevel:
      VideoRewards::MarkLevelAdvance(_contexts);
      return;
    case VideoType::OneMoreMove:
      VideoRewards::MarkOneMoreMove(_contexts);
      return;
    // The offers' video is not paid from here; its marks are cleared all the same.
    case VideoType::OfferReward:
      return;
    case VideoType::GetBooster:
    case VideoType::Life:
    case VideoType::Moves:
    case VideoType::LevelRewardDouble:
    case VideoType::QuestAds:
      PayOwn(type);
      return;
  }
}

}  // namespace ember
