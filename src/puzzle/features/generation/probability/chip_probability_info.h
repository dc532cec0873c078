/// A level's authored chip table: for each kind of chip (named by its content template) a weight per colour, and the
/// least and greatest number wanted on the board. Arrays are indexed by the colour's number, 0 to 6; a place beyond an
/// array reads as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board/level/item_color_fwd.h"

namespace ember {

class Fields;

struct ChipProbabilityInfo {
  /// The colours of the colour table, whatever a level uses.
  static constexpr int kColorCount = 7;

  ChipProbabilityInfo() = default;
  /// Every array sized to the colour table and zero.
  explicit ChipProbabilityInfo(std::string chipName);

  float WeightAt(int colorIndex) const;
  int MinAt(int colorIndex) const;
  int MaxAt(int colorIndex) const;

  ChipProbabilityInfo Clone() const { return *this; }
  bool operator==(const ChipProbabilityInfo& other) const = default;

  void Describe(Fields& fields);
  /// Gives every colour of the colour table its place in each array, so that a table that is read reads as a new one.
  void AfterRead();

  std::string ChipName;
  std::vector<float> Probabilities;
  std::vector<int> MinOnField;
  std::vector<int> MaxOnField;
};

struct LevelProbabilityInfo {
  /// Whichever weight a colour is given, for the authoring tools; then drops an entry left without any weight.
  void ReplaceChipProbability(std::string_view chipName, float originalValue);
  void ReplaceChipProbability(std::string_view chipName, ItemColor itemColor, float originalValue, int minOnField,
                              int maxOnField);
  /// Drops every entry of that chip name.
  void RemoveColor(std::string_view chipName);

  /// Carries `UseEquablePool` over, so that a session draws the way its level says.
  LevelProbabilityInfo Clone() const { return *this; }
  /// The entries alone decide.
  bool operator==(const LevelProbabilityInfo& other) const { return Probabilities == other.Probabilities; }

  void Describe(Fields& fields);

  std::vector<ChipProbabilityInfo> Probabilities;
  /// Draw from a shuffle bag, so that every bag follows the weights exactly.
  bool UseEquablePool = true;

 private:
  ChipProbabilityInfo& FindOrAppend(std::string_view chipName);
  void DropIfWeightless(std::string_view chipName);
};

}  // namespace ember
