#include "social/initialize_plugins_system.h"

#include "economy/shop/in_app_manager.h"
#include "ecs/contexts.h"
#include "ecs/contexts/plugins_context.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/coroutine_helper.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/af_manager.h"
#include "social/analytics/firebase_manager.h"
#include "social/analytics/game_analytics_manager.h"
#include "social/network/facebook_manager.h"
#include "social/notifications/game_notifications_manager.h"

namespace ember {
namespace {

/// Needs nothing of the system, whose scene may go during the wait.
Routine WaitTerms(bool isStartScreen, AssetRef<GameConfigManager> gameConfig) {
  co_await NextFrame{};
  Contexts& contexts = Contexts::sharedInstance();
  PluginsContext& plugins = contexts.plugins;
  if (!plugins.hasIronSourceAds() && isStartScreen && gameConfig) {
    plugins.ReplaceIronSourceAds(std::make_shared<IronSourceManager>(contexts, *gameConfig));
  }
  if (!plugins.hasAF()) plugins.ReplaceAF(std::make_shared<AFManager>());
  if (!plugins.hasFirebase()) plugins.ReplaceFirebase(std::make_shared<FirebaseManager>(contexts));
  if (!plugins.hasFacebook() && isStartScreen) plugins.ReplaceFacebook(std::make_shared<FacebookManager>(contexts));
  if (!plugins.hasGameAnalytics()) plugins.ReplaceGameAnalytics(std::make_shared<GameAnalyticsManager>());
  if (!plugins.hasInApp()) plugins.ReplaceInApp(std::make_shared<InAppManager>(contexts));
}

}  // namespace

void InitializePluginsSystem::Initialize() {
  // Its start is the start of the session, and it has to be there to hear of a launch from a notification.
  GameNotificationsManager::Instance();
  CoroutineHelper::Instance().StartRoutine(WaitTerms(_isStartScreen, _gameConfig));
}

}  // namespace ember
