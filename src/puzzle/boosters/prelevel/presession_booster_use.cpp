/*
 * Ties each pre-level booster to its inventory id, endless-period flag, counter and reward types,
 * and works on the player's stock through them. The reactions ask IsChosen before they place
 * anything and call Book once per use; Book clears the choice, so the next IsChosen is false until
 * the player chooses again.
 */
#include "puzzle/boosters/prelevel/presession_booster_use.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/data_types.h"
#include "puzzle/boosters/booster_assistant.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

constexpr const char* kUseReason = "match3_use";

BoosterData& Inventory() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Missing data is replaced by an empty stock, so callers can always dereference. The reference
  // points into the player's current data and should not be kept across a replacement of it.
  if (!player.hasBoosterData() || !player.boosterData().value) {
    player.ReplaceBoosterData(std::make_shared<BoosterData>());
  }
  return *player.boosterData().value;
}

}  // namespace

const PresessionBoosterUse PresessionBoosterUse::CrossWithBomb{
    BoosterData::CROSS_WITH_BOMB_PREBOOSTER, &PlayerDataContext::InfPreBooster1Completed, "CrossWithBombPrebooster",
    RewardType::CrossWithBombPrebooster, RewardType::CrossWithBombPreboosterInf};
const PresessionBoosterUse PresessionBoosterUse::Riddle{BoosterData::RIDDLE_PREBOOSTER,
                                                        &PlayerDataContext::InfPreBooster2Completed, "RiddlePrebooster",
                                                        RewardType::RiddlePrebooster, RewardType::RiddlePreboosterInf};
const PresessionBoosterUse PresessionBoosterUse::TwoAirplanes{
    BoosterData::TWO_AIRPLANES_PREBOOSTER, &PlayerDataContext::InfPreBooster3Completed, "TwoAirplanesPrebooster",
    RewardType::TwoAirplanes, RewardType::TwoAirplanesInf};

// The flag says that the endless period is over, hence the negation.
bool PresessionBoosterUse::IsEndless() const { return !(Contexts::sharedInstance().playerData.*NoEndlessPeriod); }

BoosterInfo& PresessionBoosterUse::Entry() const { return *Inventory().GetInfo(Id, 0, false); }

bool PresessionBoosterUse::IsChosen() const {
  const BoosterInfo& entry = Entry();
  // The choice is needed even in an endless period; the amount matters only outside one, so an
  // endless booster with 0 in stock still counts as chosen.
  if (!entry.WillBeUsed) return false;
  return entry.Amount.Data() > 0 || IsEndless();
}

void PresessionBoosterUse::Book(BoosterAssistant& runner) const {
  // Read once, so that stock, counter and report agree. A stock use takes 1, raises the counter
  // and reports 1 of StockReward; an endless use leaves both alone and reports -1 of
  // EndlessReward.
  const bool endless = IsEndless();
  BoosterData& inventory = Inventory();
  if (!endless) inventory.SpentBooster(Id, 1);
  inventory.ChangeUsageState(Id, false);
  // Saved at once: a game closed before the level ends must not get the booster back.
  Contexts::sharedInstance().playerData.Save(DataTypes::Resources);
  if (!endless) ++runner.boostersUsageOnLvlInfo[CounterKey];
  if (FirebaseManager* analytics = Analytics()) {
    analytics->SpendVirtualCurrencyRecommended(endless ? EndlessReward : StockReward, kUseReason, endless ? -1 : 1);
  }
}

}  // namespace ember
