/*
 * Answers a request for the login gift by filling a reward window with coins and opening it, then
 * records the gift as given and destroys the request.
 */
#include "economy/videos/facebook_login_reward_system.h"

#include "economy/reward.h"
#include "economy/windows/reward_windows.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"

namespace ember {

FacebookLoginRewardSystem::FacebookLoginRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::AllOf(PlayerDataMatcher::OpenFacebookLoginReward())),
      _contexts(contexts) {}

void FacebookLoginRewardSystem::React(const EntityList<PlayerDataEntity>& entities) {
  PlayerDataEntity& request = *entities.begin();
  GameUIEntity& entity = _contexts.FindOrCreatePopup<RewardWindow>();
  if (const Ref<RewardWindow> window = entity.hasInstance() ? entity.instance().value.As<RewardWindow>() : nullptr) {
    // The reward and the title are set before the window is marked open, so that it opens with its
    // contents in place.
    window->SetReward({Reward{.type = RewardType::Coin, .count = kCoins}}, true, kSource);
    window->SetTitle(kTitleKey);
    entity.SetOpen(true);
  }
  _contexts.playerData.SetFacebookLoginReward(true);
  request.Destroy();
}

}  // namespace ember
