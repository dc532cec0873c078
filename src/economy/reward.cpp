/*
 * Credits a reward to the player's data through one switch on its type. Coins and lives are
 * written as new totals, the endless kinds go to `InfiniteBoosts` as hours, and counted boosters
 * go to the inventory entry whose id `BoosterId` gives. The two switches work as a pair: a kind
 * handled as a counted booster in `Save` needs an id in `BoosterId`.
 */
#include "economy/reward.h"

#include "economy/lives/infinite_boosts.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "persistence/boosters/booster_data.h"

namespace ember {

void Reward::Save() const {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  switch (type) {
    case RewardType::Coin:
      // The context takes the new total, not the difference: with 100 coins and a count of 50 it
      // is handed 150.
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
    case RewardType::Zivaver:
    case RewardType::Glove:
    case RewardType::CrossWithBombPrebooster:
    case RewardType::RiddlePrebooster:
    case RewardType::TwoAirplanes:
      // The id is passed on without a check, so this case may list only kinds for which
      // `BoosterId` has an answer.
      player.boosterData().value->GetInfo(BoosterId(type))->AddAmount(count);
      return;
    case RewardType::Stars:
    case RewardType::BombPrebooster:
    case RewardType::RocketPrebooster:
      return;
  }
}

const char* Reward::BoosterId(RewardType type) {
  switch (type) {
    case RewardType::Sling:
      return BoosterData::SLINGSHOT_BOOSTER;
    case RewardType::Zivaver:
      return BoosterData::ZIVAVER_BOOSTER;
    case RewardType::Glove:
      return BoosterData::GLOVE_BOOSTER;
    case RewardType::CrossWithBombPrebooster:
      return BoosterData::CROSS_WITH_BOMB_PREBOOSTER;
    case RewardType::RiddlePrebooster:
      return BoosterData::RIDDLE_PREBOOSTER;
    case RewardType::TwoAirplanes:
      return BoosterData::TWO_AIRPLANES_PREBOOSTER;
    default:
      return nullptr;
  }
}

void Reward::Describe(Fields& fields) {
  fields("type", type);
  fields("count", count);
}

}  // namespace ember
