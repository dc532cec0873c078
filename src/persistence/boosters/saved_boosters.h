/// The booster inventory in its saved form: the amounts travel with the resources, the locks in a file of their own.
#pragma once

#include <memory>

namespace ember {

class BoosterData;
class Fields;

struct BoosterAmounts {
  int ZivaverBooster = 0;
  int GloveBooster = 0;
  int ReplaceBooster = 0;
  int RiddleBooster = 0;
  int SlingshotBooster = 0;
  int ZiveduBooster = 0;
  int CrossWithBombPresessionBooster = 0;
  int RiddlePresessionBooster = 0;
  int RiddleWithRocketsPresessionBooster = 0;
  int TwoAirplanesPresessionBooster = 0;

  /// Takes the amounts of an inventory that the player owns, which leaves out what is left of a loan; the inventory
  /// gains the entries that it lacks.
  void TakeAmounts(BoosterData& inventory);

  void Describe(Fields& fields);
};

struct BoosterTutorData {
  bool ZivaverBoosterUnlocked = false;
  bool ReplaceBoosterUnlocked = false;
  bool RiddleBoosterUnlocked = false;
  bool SlingshotBoosterUnlocked = false;
  bool ZiveduBoosterUnlocked = false;
  bool GloveBoosterUnlocked = false;
  bool CrossWithBombPresessionBoosterUnlocked = false;
  bool RiddlePresessionBoosterUnlocked = false;
  bool RiddleWithRocketsPresessionBoosterUnlocked = false;
  bool TwoAirplanesPresessionBoosterUnlocked = false;

  static BoosterTutorData Default() { return {}; }

  /// Takes the locks of an inventory, which gains the entries that it lacks.
  void TakeLocks(BoosterData& inventory);

  void Describe(Fields& fields);
};

/// A new inventory with an entry for each saved booster.
std::shared_ptr<BoosterData> BuildInventory(const BoosterAmounts& amounts, const BoosterTutorData& locks);

}  // namespace ember
