// The short ways of `Contexts` to the player's values, the developer switches and the scene switcher.
#include <algorithm>

#include "app/loading/loading.h"
#include "economy/type_of_wheel_reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "persistence/booster_type.h"
#include "persistence/premium_data.h"
#include "persistence/records/active_quests_state_data.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

constexpr const char* kDevContentKey = "dev_content";
constexpr const char* kDevLogsKey = "dev_logs";
constexpr const char* kFirstEmptyCoinKey = "FirstEmptyCoin";

/// With fewer coins than this the player counts as having run out.
constexpr int kFewCoins = 100;
// Ads begin with the level after this one: 6 gives no ads, 7 does.
constexpr int kLastLevelWithoutAds = 6;

// The static methods have no context of their own and reach the player's values through the shared
// instance.
PlayerDataContext& Player() { return Contexts::sharedInstance().playerData; }

// Moves up by one level at most for each call, however many coins there are. `level` is the index
// of the threshold to beat: at level 0 the coins must exceed `Levels[0]`, and then the level
// becomes 1. After the last threshold the level equals the size of the table, and the range check
// ends the climb. Coins and coin level must both be set before the call.
void AdvanceCoinsLevel(PlayerDataContext& player) {
  const int level = player.coinsLevel().value;
  // The level comes from a save or a server, so it may be anything.
  if (level < 0 || level >= std::ssize(CoinsLevelComponent::Levels)) return;
  // Reaching the threshold exactly is not enough.
  if (player.coins().value <= CoinsLevelComponent::Levels[level]) return;
  player.ReplaceCoinsLevel(level + 1);
  // Only a step up asks for a save here; a plain change of coins does not.
  player.CreateEntity().AddSaveData(DataTypes::Resources);
}

}  // namespace

bool Contexts::IsDevContent() { return Prefs().GetInt(kDevContentKey) == 1; }

void Contexts::SetDevContent(bool isOn) { Prefs().SetInt(kDevContentKey, isOn ? 1 : 0); }

bool Contexts::IsDevLogs() { return Prefs().GetInt(kDevLogsKey) == 1; }

void Contexts::SetDevLogs(bool isOn) {
  // The preference has to be written first, because `StartRecordLogs` and `StopRecordLogs` read it
  // back and do nothing when it disagrees with them.
  Prefs().SetInt(kDevLogsKey, isOn ? 1 : 0);
  if (isOn) {
    sharedInstance().StartRecordLogs();
  } else {
    sharedInstance().StopRecordLogs();
  }
}

void Contexts::StartRecordLogs() {
  // `isRecords` keeps the listener from being added twice when this is called again.
  if (!IsDevLogs() || isRecords) return;
  isRecords = true;
  EngineLog::Written().Add(this, &Contexts::LogListener);
}

void Contexts::StopRecordLogs() {
  // While the switch is still on this does nothing, so recording ends only after the preference
  // has been turned off.
  if (IsDevLogs() || !isRecords) return;
  isRecords = false;
  EngineLog::Written().Remove(this, &Contexts::LogListener);
}

// A read creates the missing value as 0, so afterwards the player does have `Coins`.
int Contexts::Coins() {
  if (!Player().hasCoins()) Player().ReplaceCoins(0);
  return Player().coins().value.Data();
}

void Contexts::SetCoins(int coins) {
  Player().ReplaceCoins(coins);
  // Must follow the replacement above, as it compares the new amount with the threshold.
  AdvanceCoinsLevel(Player());
  // The mark is set the first time the coins fall below the limit, so 99 sets it and 100 does not.
  // It is not reset here when coins come in again.
  if (coins < kFewCoins && Prefs().GetInt(kFirstEmptyCoinKey) == 0) Prefs().SetInt(kFirstEmptyCoinKey, 1);
}

int Contexts::Stars() {
  if (!Player().hasStars()) Player().ReplaceStars(0);
  return Player().stars().value;
}

void Contexts::SetStars(int stars) { Player().ReplaceStars(stars); }

// Unlike `Coins` and `Stars`, this gives its default of 1 without storing it.
int Contexts::Match3Level() { return Player().hasCurrentMatch3Level() ? Player().currentMatch3Level().value : 1; }

void Contexts::SetMatch3Level(int level) { Player().ReplaceCurrentMatch3Level(level); }

// Adds to the present value without creating it as `Stars` does, so the stars must have been set
// before. The lives and spins below have the same need.
void Contexts::AddStars(int count) { playerData.ReplaceStars(playerData.stars().value + count); }

void Contexts::AddLives(std::uint64_t count) {
  // The count is narrowed to `int` before the addition, so it has to fit one.
  playerData.ReplaceLives(playerData.lives().value + static_cast<int>(count));
}

void Contexts::AddSpins(int count) { playerData.ReplaceWheelFreeSpins(playerData.wheelFreeSpins().value + count); }

// A player without a stored level counts as level 1 and gets no ads.
bool Contexts::AdCanBePossible() { return Match3Level() > kLastLevelWithoutAds; }

bool Contexts::AdCanBePossibleWithPremium() {
  // Missing premium data and a null pointer both count as no premium, which leaves the decision to
  // the level alone.
  const PremiumData* premium = Player().hasPremiumData() ? Player().premiumData().value.get() : nullptr;
  return !(premium && premium->PremiumActived) && AdCanBePossible();
}

// Boosters without a case of their own become `Zivaver`.
RewardType Contexts::GetRewardType(BoosterType type) {
  switch (type) {
    case BoosterType::Sling:
      return RewardType::Sling;
    case BoosterType::Glove:
      return RewardType::Glove;
    case BoosterType::CrossWithBombPrebooster:
      return RewardType::CrossWithBombPrebooster;
    case BoosterType::RiddlePrebooster:
      return RewardType::RiddlePrebooster;
    case BoosterType::TwoAirplanes:
      return RewardType::TwoAirplanes;
    default:
      return RewardType::Zivaver;
  }
}

// The wheel has its own names for the boosters: `RocketBomb` pays `CrossWithBombPrebooster`, and
// `InfRocketBomb` pays the `Inf` form of the same reward. A kind that is not listed gives
// `Zivaver`.
RewardType Contexts::GetRewardType(TypeOfWheelReward type) {
  switch (type) {
    case TypeOfWheelReward::Coins:
      return RewardType::Coin;
    case TypeOfWheelReward::RocketBomb:
      return RewardType::CrossWithBombPrebooster;
    case TypeOfWheelReward::Butterfly:
      return RewardType::RiddlePrebooster;
    case TypeOfWheelReward::ButterflyRockets:
      return RewardType::TwoAirplanes;
    case TypeOfWheelReward::Slingshot:
      return RewardType::Sling;
    case TypeOfWheelReward::Glove:
      return RewardType::Glove;
    case TypeOfWheelReward::InfLives:
      return RewardType::HeartInf;
    case TypeOfWheelReward::InfRocketBomb:
      return RewardType::CrossWithBombPreboosterInf;
    case TypeOfWheelReward::InfButterfly:
      return RewardType::RiddlePreboosterInf;
    case TypeOfWheelReward::InfButterflyRockets:
      return RewardType::TwoAirplanesInf;
    default:
      return RewardType::Zivaver;
  }
}

// Needs the `Loading` value to be set, because its entity is dereferenced without a check.
bool Contexts::IsLoading() const { return shared.loadingEntity()->isActive(); }

void Contexts::StartMatch3() {
  // Analytics may be absent, and the level then loads without the report. When present, it hears
  // of the start before the load is requested.
  if (FirebaseManager* analytics = Analytics()) analytics->Match3LoadingStart();
  shared.loading().value->Load(SceneNames::Match3, false);
  gameUI.CloseAllPopups();
}

void Contexts::SaveTerms() {
  Prefs().SetInt(PlayerDataContext::TermsKey, 1);
  SaveTermsNow = true;
}

// An empty list counts as completed, and so does an empty id within it. Without quest state any
// other id counts as not completed: for "" and "q1" the first passes, the second fails, and the
// result is false.
bool Contexts::IsAllCompleted(std::span<const std::string> requiredQuestsForAutoStart) const {
  return std::ranges::all_of(requiredQuestsForAutoStart, [this](const std::string& id) {
    if (id.empty()) return true;
    const auto& state = playerData.activeQuestsStateData().value;
    return state && state->IsCompleted(id);
  });
}

}  // namespace ember
