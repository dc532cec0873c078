/// The player's stock of boosters. It is changed in place; whoever changes it asks for the save.
///
/// An entry may be kept: it stays the same object while the inventory grows, and stays valid when that is replaced.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "persistence/booster_type.h"
#include "persistence/safe_int.h"

namespace ember {

class SpriteRef;

enum class BoosterState { None, InVisible, Visible };

struct BoosterInfo {
  /// With an id after it: the preference that counts the pre-level boosters which their slot has not yet shown
  /// arriving.
  static constexpr const char* kUnshownPrefix = "preboosters_mod_visual_";

  std::string Id;
  SafeInt Amount;
  bool IsUnlocked = false;
  BoosterState State = BoosterState::None;
  /// The player has switched this pre-level booster on for the next level.
  bool WillBeUsed = false;

  void AddAmount(int mod);
  void AddAmount(SafeInt mod) { AddAmount(mod.Data()); }
  std::shared_ptr<BoosterInfo> Clone() const { return std::make_shared<BoosterInfo>(*this); }

  void Describe(Fields& fields);
};

class BoosterData final {
 public:
  static constexpr const char* RIDDLE_BOOSTER = "RiddleBooster";
  static constexpr const char* SLINGSHOT_BOOSTER = "SlingshotBooster";
  static constexpr const char* REPLACE_BOOSTER = "ReplaceBooster";
  static constexpr const char* ZIVAVER_BOOSTER = "ZivaverBooster";
  static constexpr const char* TRIO_BOOSTER = "ZiveduBooster";
  static constexpr const char* GLOVE_BOOSTER = "GloveBooster";
  static constexpr const char* INF_HEART = "InfiniteLives";
  static constexpr const char* CROSS_WITH_BOMB_PREBOOSTER = "CrossWithBombPresessionBooster";
  static constexpr const char* RIDDLE_PREBOOSTER = "RiddlePresessionBooster";
  static constexpr const char* TWO_AIRPLANES_PREBOOSTER = "TwoAirplanesPresessionBooster";
  static constexpr const char* INF_CROSS_WITH_BOMB_PREBOOSTER = "InfCrossWithBombPresessionBooster";
  static constexpr const char* INF_RIDDLE_PREBOOSTER = "InfRiddlePresessionBooster";
  static constexpr const char* INF_TWO_AIRPLANES_PREBOOSTER = "InfTwoAirplanesPresessionBooster";
  static constexpr const char* RIDDLE_WITH_ROCKETS_PREBOOSTER = "RiddleWithRocketsPresessionBooster";

  /// Raised by `SpentBooster`, and by the shop.
  static inline RunLocal<Event<>> OnValueChanged;
  /// While a replay plays with the inventory that it recorded, the player's own, which is what saves write.
  static inline RunLocal<std::shared_ptr<BoosterData>> KeptForSaves;

  /// Finds an entry, ignoring case, or else adds one with this amount and lock. Never null.
  std::shared_ptr<BoosterInfo> GetInfo(std::string_view name, int amount = 0, bool isUnlocked = false);
  /// The amount counts only for an entry that is made here.
  void ChangeLock(std::string_view name, bool unlocked, int amount = 0);
  void ChangeUsageState(std::string_view name, bool state);
  /// Takes at most what there is; a negative amount adds. The id must match exactly.
  void SpentBooster(std::string_view id, int amount);

  /// Lends boosters for the coming level. This also adds them to the stock, so the caller must not. What is left of an
  /// earlier loan is taken back from the stock.
  void GrantTemporaryBooster(std::string_view id, int count);
  /// Call it before spending a booster in a level: lent ones are used first.
  void CheckTempBoosterUsage(std::string_view id);
  /// At the end of a level: takes back what was lent and not used, and asks for a save.
  void SubtractTempBoosterRemain();

  /// Empty for a type that has no entry.
  static std::string GetBoosterNameByType(BoosterType type);
  static BoosterType GetBoosterTypeByName(std::string_view name);
  static SpriteRef GetBoosterSprite(BoosterType type);

  /// Shares nothing with this one.
  std::shared_ptr<BoosterData> Clone() const;

  void Describe(Fields& fields);
  void AfterRead() { std::erase(Infos, nullptr); }

  /// In the order of their making. None is null.
  std::vector<std::shared_ptr<BoosterInfo>> Infos;
  /// What is left of a loan, or null. Its amount is part of the amount of the entry with the same id.
  std::shared_ptr<BoosterInfo> TemporaryBooster;

 private:
  const std::shared_ptr<BoosterInfo>& Append(std::string_view id, int amount, bool isUnlocked);
};

}  // namespace ember
