#include "economy/reward.h"

#include "economy/lives/infinite_boosts.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "persistence/boosters/booster_data.h"

namespace ember {

void Reward::Save() const {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  const auto addBoosters = [&](const char* id) { player.boosterData().value->GetInfo(id)->AddAmount(count); };

  switch (type) {
    case RewardType::Coin:
      return player.ReplaceCoins(player.coins().value + count);
    case RewardType::Heart:
      return player.ReplaceLives(player.lives().value + count);
    case RewardType::HeartInf:
    case RewardType::CrossWithBombPreboosterInf:
    case RewardType::RiddlePreboosterInf:
    case RewardType::TwoAirplanesInf:
      InfiniteBoosts::Grant(player, type, TimeSpan::FromHours(count));
      return;
    case RewardType::Sling:
      return addBoosters(BoosterData::SLINGSHOT_BOOSTER);
    case RewardType::Zivaver:
      return addBoosters(BoosterData::ZIVAVER_BOOSTER);
    case RewardType::Glove:
      return addBoosters(BoosterData::GLOVE_BOOSTER);
    case RewardType::CrossWithBombPrebooster:
      return addBoosters(BoosterData::CROSS_WITH_BOMB_PREBOOSTER);
    case RewardType::RiddlePrebooster:
      return addBoosters(BoosterData::RIDDLE_PREBOOSTER);
    case RewardType::TwoAirplanes:
      return addBoosters(BoosterData::TWO_AIRPLANES_PREBOOSTER);
    case RewardType::Stars:
    case RewardType::BombPrebooster:
    case RewardType::RocketPrebooster:
      return;
  }
}

void Reward::Describe(Fields& fields) {
  fields("type", type);
  fields("count", count);
}

}  // namespace ember
