/// A generator's own changes to the level's chip table: entries that replace the table's entry of the same chip as a
/// whole, or add a chip the table lacks, and chips that must never be drawn. In data it is the JSON object
/// {"_restrictedChips": [...], "_modifications": [...]}.
#pragma once

#include "puzzle/features/generation/probability/chip_probability_info.h"

namespace ember {

struct ProbabilityInfoModification {
  /// A missing list reads as empty. Throws `DataError` for text that is no such object.
  static ProbabilityInfoModification Parse(std::string_view json, std::string source);

  void AddRestriction(std::string_view typeName);
  void RemoveRestrictedChip(std::string_view restrictedChip);
  /// Appends a zeroed entry for a new chip name, then sets the colour's weight in every entry of that name.
  void ChangeProbability(std::string_view chipName, int color, float newValue);
  void Remove(std::string_view chipName);
  /// Takes over the weights of the first six colours of every entry of the table.
  void CopyFrom(const LevelProbabilityInfo& levelProbabilityInfo);

  const std::vector<ChipProbabilityInfo>& Modifications() const { return _modifications; }
  const std::vector<std::string>& RestrictedChips() const { return _restrictedChips; }

  void Describe(Fields& fields);

  std::vector<std::string> _restrictedChips;
  std::vector<ChipProbabilityInfo> _modifications;
};

}  // namespace ember
