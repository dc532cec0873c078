/// The gift for linking a social-network account to a new profile: a reward window with 500 coins, once. The link's
/// answer asks for it with an `OpenFacebookLoginReward` request.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class FacebookLoginRewardSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  static constexpr int kCoins = 500;
  static constexpr const char* kSource = "Facebook_login_reward";
  static constexpr const char* kTitleKey = "GUI/FacebookRewardTitleKey";

  explicit FacebookLoginRewardSystem(Contexts& contexts);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
