/*
 * Waits out a short delay, then asks the ads plugin for a rewarded video and completes without
 * following how the video goes.
 */
#include "town/quests/actions/ads_show_action.h"

#include "ecs/contexts.h"
#include "ecs/contexts/plugins_context.h"
#include "social/ads/iron_source_manager.h"

namespace ember {
namespace {

void ShowVideo(PluginsContext& plugins) {
  const bool isReady = plugins.hasIronSourceAds() && plugins.ironSourceAds().value->IsVideoAvailable();
  if (!isReady || !Contexts::AdCanBePossible()) return;
  plugins.ironSourceAds().value->ShowRewardedVideo(AdsShowActionFactory::kPlacement);
  if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->ReplaceVideoType(VideoType::QuestAds);
}

}  // namespace

Stream AdsShowActionFactory::Create(QuestsEntity& /*questsEntity*/,
                                    const QuestPostActionDescription* questPostActionDescription) const {
  // Called for its check alone: a step of another class throws here, before the timer is made.
  DescriptionAs<AdsShowAction>(questPostActionDescription);
  return Stream::Timer(kDelay).Then(Stream::Do([&plugins = _contexts.plugins] { ShowVideo(plugins); }));
}

}  // namespace ember
