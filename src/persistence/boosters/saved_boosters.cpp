/*
 * Converts between the live inventory and two flat records, one of amounts and one of locks. A
 * single table ties each booster's id to its member in both records, and taking amounts, taking
 * locks and building an inventory all walk that table, so they agree on which boosters are saved.
 * Taking either record looks entries up through `GetInfo`, which adds missing ones, and that is
 * why the inventory cannot be const.
 */
#include "persistence/boosters/saved_boosters.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "persistence/boosters/booster_data.h"

namespace ember {
namespace {

// The member pointers name a field without naming an object, so one row serves any pair of
// records. A new saved booster needs a member in both records, a row in the table and a line in
// both `Describe` methods.
struct SavedBooster {
  const char* id;
  int BoosterAmounts::*amount;
  bool BoosterTutorData::*isUnlocked;
};

/// In the order of the inventory.
constexpr SavedBooster kSavedBoosters[] = {
    {BoosterData::RIDDLE_BOOSTER, &BoosterAmounts::RiddleBooster, &BoosterTutorData::RiddleBoosterUnlocked},
    {BoosterData::SLINGSHOT_BOOSTER, &BoosterAmounts::SlingshotBooster, &BoosterTutorData::SlingshotBoosterUnlocked},
    {BoosterData::ZIVAVER_BOOSTER, &BoosterAmounts::ZivaverBooster, &BoosterTutorData::ZivaverBoosterUnlocked},
    {BoosterData::TRIO_BOOSTER, &BoosterAmounts::ZiveduBooster, &BoosterTutorData::ZiveduBoosterUnlocked},
    {BoosterData::REPLACE_BOOSTER, &BoosterAmounts::ReplaceBooster, &BoosterTutorData::ReplaceBoosterUnlocked},
    {BoosterData::GLOVE_BOOSTER, &BoosterAmounts::GloveBooster, &BoosterTutorData::GloveBoosterUnlocked},
    {BoosterData::CROSS_WITH_BOMB_PREBOOSTER, &BoosterAmounts::CrossWithBombPresessionBooster,
     &BoosterTutorData::CrossWithBombPresessionBoosterUnlocked},
    {BoosterData::RIDDLE_PREBOOSTER, &BoosterAmounts::RiddlePresessionBooster,
     &BoosterTutorData::RiddlePresessionBoosterUnlocked},
    {BoosterData::RIDDLE_WITH_ROCKETS_PREBOOSTER, &BoosterAmounts::RiddleWithRocketsPresessionBooster,
     &BoosterTutorData::RiddleWithRocketsPresessionBoosterUnlocked},
    {BoosterData::TWO_AIRPLANES_PREBOOSTER, &BoosterAmounts::TwoAirplanesPresessionBooster,
     &BoosterTutorData::TwoAirplanesPresessionBoosterUnlocked},
};

/// What the player owns of a booster. A loan counts in its entry while its level lasts, and a game that is closed
/// before the level ends has ended the loan too, so what is saved leaves it out.
int OwnAmount(BoosterData& inventory, const char* id) {
  // An entry that was missing is made with amount 0, so it is saved as 0.
  const int held = inventory.GetInfo(id)->Amount.Data();
  const BoosterInfo* loan = inventory.TemporaryBooster.get();
  // Ignores case as `GetInfo` does, so the loan is matched to the same entry. With 5 held and 2 of
  // them lent the result is 3; a loan of another booster subtracts nothing.
  const int lent = loan && EqualsIgnoringCase(loan->Id, id) ? loan->Amount.Data() : 0;
  // The stock can drop below the loan if a booster is spent without `CheckTempBoosterUsage` first:
  // 1 held and 2 lent would give -1, which is saved as 0.
  return std::max(held - lent, 0);
}

}  // namespace

void BoosterAmounts::TakeAmounts(BoosterData& inventory) {
  for (const SavedBooster& booster : kSavedBoosters) this->*booster.amount = OwnAmount(inventory, booster.id);
}

// The names tie the values to their members, so this order need not follow the table.
// `StartBalance` calls this too, to list the amounts beside its own fields.
void BoosterAmounts::Describe(Fields& fields) {
  fields("ZivaverBooster", ZivaverBooster);
  fields("GloveBooster", GloveBooster);
  fields("ReplaceBooster", ReplaceBooster);
  fields("RiddleBooster", RiddleBooster);
  fields("SlingshotBooster", SlingshotBooster);
  fields("ZiveduBooster", ZiveduBooster);
  fields("CrossWithBombPresessionBooster", CrossWithBombPresessionBooster);
  fields("RiddlePresessionBooster", RiddlePresessionBooster);
  fields("RiddleWithRocketsPresessionBooster", RiddleWithRocketsPresessionBooster);
  fields("TwoAirplanesPresessionBooster", TwoAirplanesPresessionBooster);
}

// Locks need no correction for a loan, because granting one does not change the lock of an
// existing entry.
void BoosterTutorData::TakeLocks(BoosterData& inventory) {
  for (const SavedBooster& booster : kSavedBoosters)
    this->*booster.isUnlocked = inventory.GetInfo(booster.id)->IsUnlocked;
}

void BoosterTutorData::Describe(Fields& fields) {
  fields("ZivaverBoosterUnlocked", ZivaverBoosterUnlocked);
  fields("ReplaceBoosterUnlocked", ReplaceBoosterUnlocked);
  fields("RiddleBoosterUnlocked", RiddleBoosterUnlocked);
  fields("SlingshotBoosterUnlocked", SlingshotBoosterUnlocked);
  fields("ZiveduBoosterUnlocked", ZiveduBoosterUnlocked);
  fields("GloveBoosterUnlocked", GloveBoosterUnlocked);
  fields("CrossWithBombPresessionBoosterUnlocked", CrossWithBombPresessionBoosterUnlocked);
  fields("RiddlePresessionBoosterUnlocked", RiddlePresessionBoosterUnlocked);
  fields("RiddleWithRocketsPresessionBoosterUnlocked", RiddleWithRocketsPresessionBoosterUnlocked);
  fields("TwoAirplanesPresessionBoosterUnlocked", TwoAirplanesPresessionBoosterUnlocked);
}

std::shared_ptr<BoosterData> BuildInventory(const BoosterAmounts& amounts, const BoosterTutorData& locks) {
  auto inventory = std::make_shared<BoosterData>();
  for (const SavedBooster& booster : kSavedBoosters) {
    // `ChangeLock` uses the amount only for an entry that it makes. The inventory starts empty and
    // the ids differ, so each call makes one, in table order. As `AddAmount` is not involved,
    // loading does not count pre-level boosters as new arrivals.
    inventory->ChangeLock(booster.id, locks.*booster.isUnlocked, amounts.*booster.amount);
  }
  return inventory;
}

}  // namespace ember
