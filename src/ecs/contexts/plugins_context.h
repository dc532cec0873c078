/// The managers of the outside services, which live for the whole run. The rewarded-video manager's entity also
/// carries the reward that the running video will pay (`VideoType`) and the news that it was earned (`VideoWatched`).
#pragma once

#include <memory>

#include "economy/video_type.h"
#include "engine/entities/component_table.h"

namespace ember {

class AFManager;
class FacebookManager;
class FirebaseManager;
class GameAnalyticsManager;
class InAppManager;
class IronSourceManager;

// clang-format off
#define EMBER_PLUGINS_COMPONENTS(ROW, DECLARED)                                             \
  ROW(Unique, AF, aF, (std::shared_ptr<AFManager>, value))                                  \
  ROW(Unique, Facebook, facebook, (std::shared_ptr<FacebookManager>, value))                \
  ROW(Unique, Firebase, firebase, (std::shared_ptr<FirebaseManager>, value))                \
  ROW(Unique, GameAnalytics, gameAnalytics, (std::shared_ptr<GameAnalyticsManager>, value)) \
  ROW(Unique, InApp, inApp, (std::shared_ptr<InAppManager>, value))                         \
  ROW(Unique, IronSourceAds, ironSourceAds, (std::shared_ptr<IronSourceManager>, value))    \
  ROW(Flag, VideoWatched)                                                                   \
  ROW(Plain, VideoType, videoType, (VideoType, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(Plugins, EMBER_PLUGINS_COMPONENTS)

class PluginsContext final : public PluginsContextBase {};

}  // namespace ember
