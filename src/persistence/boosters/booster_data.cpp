/*
 * Keeps the stock of boosters as a list of shared entries, which are made on first use, and tracks
 * one loan beside it. A loan is counted twice on purpose, in its stock entry and in
 * `TemporaryBooster`, so that its unused rest can be subtracted later. With 2 owned and 3 lent the
 * stock shows 5; after one use it shows 4 with 2 still lent, and the end of the level brings it
 * back to 2.
 */
#include "persistence/boosters/booster_data.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/data/json_mapper.h"
#include "foundation/registries/sprite_manager_wrapper.h"

namespace ember {
namespace {

/// By `BoosterType`.
constexpr std::array<std::string_view, 7> kIdsByType{
    BoosterData::ZIVAVER_BOOSTER,
    BoosterData::SLINGSHOT_BOOSTER,
    BoosterData::REPLACE_BOOSTER,
    BoosterData::GLOVE_BOOSTER,
    BoosterData::CROSS_WITH_BOMB_PREBOOSTER,
    BoosterData::RIDDLE_PREBOOSTER,
    BoosterData::TWO_AIRPLANES_PREBOOSTER,
};

bool HasPreLevelSlot(std::string_view id) {
  return id == BoosterData::CROSS_WITH_BOMB_PREBOOSTER || id == BoosterData::RIDDLE_PREBOOSTER ||
         id == BoosterData::TWO_AIRPLANES_PREBOOSTER;
}

}  // namespace

// Changes the stock and, for a pre-level booster, moves the counter of unshown arrivals by the
// same amount. Loans come through here too, so they are counted as arrivals.
void BoosterInfo::AddAmount(int mod) {
  Amount = Amount + mod;
  if (!HasPreLevelSlot(Id)) return;
  const std::string key = kUnshownPrefix + Id;
  Prefs().SetInt(key, static_cast<int>(std::int64_t{Prefs().GetInt(key)} + mod));
}

void BoosterInfo::Describe(Fields& fields) {
  fields("Id", Id);
  fields("Amount", Amount);
  fields("IsUnlocked", IsUnlocked);
  fields("State", State);
  fields("WillBeUsed", WillBeUsed);
}

// On a hit, `amount` and `isUnlocked` are ignored and the entry keeps its own values.
std::shared_ptr<BoosterInfo> BoosterData::GetInfo(std::string_view name, int amount, bool isUnlocked) {
  const auto found = std::ranges::find_if(Infos, [&](const auto& info) { return EqualsIgnoringCase(info->Id, name); });
  return found != Infos.end() ? *found : Append(name, amount, isUnlocked);
}

void BoosterData::ChangeLock(std::string_view name, bool unlocked, int amount) {
  GetInfo(name, amount)->IsUnlocked = unlocked;
}

void BoosterData::ChangeUsageState(std::string_view name, bool state) { GetInfo(name)->WillBeUsed = state; }

void BoosterData::SpentBooster(std::string_view id, int amount) {
  const auto found = std::ranges::find(Infos, id, &BoosterInfo::Id);
  // An unknown id gets a locked entry with nothing in it, so the subtraction below has something
  // to work on.
  BoosterInfo& info = found != Infos.end() ? **found : *Append(id, 0, false);
  // Worked out in 64 bits and then clamped: 3 held less 5 gives 0, and adding to a full `int`
  // stays at its maximum.
  info.Amount = std::clamp<std::int64_t>(std::int64_t{info.Amount.Data()} - amount, 0, std::numeric_limits<int>::max());
  OnValueChanged->Raise();
}

void BoosterData::GrantTemporaryBooster(std::string_view id, int count) {
  // A new loan takes the place of the old one, whose rest goes back first: it was never the player's own.
  if (const std::shared_ptr<BoosterInfo> earlier = std::exchange(TemporaryBooster, nullptr)) {
    SpentBooster(earlier->Id, earlier->Amount.Data());
  }
  const std::shared_ptr<BoosterInfo> stock = GetInfo(id);
  // Takes the id from the stock entry, since `GetInfo` ignores case while the later spending and
  // usage checks compare exactly.
  TemporaryBooster =
      std::make_shared<BoosterInfo>(BoosterInfo{.Id = stock->Id, .Amount = count, .State = BoosterState::Visible});
  stock->AddAmount(count);
}

void BoosterData::CheckTempBoosterUsage(std::string_view id) {
  if (!TemporaryBooster || TemporaryBooster->Id != id) return;
  // Only the loan is counted down here; the stock falls when the caller spends. A used-up loan
  // becomes null, so nothing is taken back for it.
  if (--TemporaryBooster->Amount <= 0) TemporaryBooster = nullptr;
}

void BoosterData::SubtractTempBoosterRemain() {
  // The loan is cleared before the stock changes, so listeners to `OnValueChanged` no longer see
  // it and a second call does nothing.
  const std::shared_ptr<BoosterInfo> unused = std::exchange(TemporaryBooster, nullptr);
  if (!unused) return;
  SpentBooster(unused->Id, unused->Amount.Data());
  Contexts::sharedInstance().playerData.CreateEntity().AddSaveData(DataTypes::Resources);
}

std::string BoosterData::GetBoosterNameByType(BoosterType type) {
  // `Unknown` is -1 and turns into a huge index, so this one check rejects it as well as the types
  // past the table's end.
  const auto index = static_cast<std::size_t>(type);
  return index < kIdsByType.size() ? std::string(kIdsByType[index]) : std::string();
}

BoosterType BoosterData::GetBoosterTypeByName(std::string_view name) {
  const auto found = std::ranges::find(kIdsByType, name);
  return found != kIdsByType.end() ? static_cast<BoosterType>(found - kIdsByType.begin()) : BoosterType::Unknown;
}

SpriteRef BoosterData::GetBoosterSprite(BoosterType type) {
  return Contexts::sharedInstance().SpriteManager().ById("reward" + EnumName(type));
}

std::shared_ptr<BoosterData> BoosterData::Clone() const { return std::make_shared<BoosterData>(CloneFields(*this)); }

void BoosterData::Describe(Fields& fields) {
  fields("Infos", Infos);
  fields("TemporaryBooster", TemporaryBooster);
}

// The reference points into the vector and holds only until `Infos` grows again; the entry itself
// does not move.
const std::shared_ptr<BoosterInfo>& BoosterData::Append(std::string_view id, int amount, bool isUnlocked) {
  return Infos.emplace_back(std::make_shared<BoosterInfo>(BoosterInfo{std::string(id), amount, isUnlocked}));
}

}  // namespace ember
