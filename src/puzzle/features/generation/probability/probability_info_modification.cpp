/*
 * Keeps a generator's list of barred chips and its list of replacing entries, both edited by chip
 * name. ChangeProbability is the one edit here that adds entries or sets weights, and CopyFrom
 * goes through it.
 */
#include "puzzle/features/generation/probability/probability_info_modification.h"

#include <algorithm>

#include "engine/data/json_mapper.h"

namespace ember {

ProbabilityInfoModification ProbabilityInfoModification::Parse(std::string_view json, std::string source) {
  return FromJson<ProbabilityInfoModification>(json, std::move(source));
}

void ProbabilityInfoModification::AddRestriction(std::string_view typeName) {
  // Repeated calls add the name once, so that they take a single removal to undo.
  if (std::ranges::find(_restrictedChips, typeName) == _restrictedChips.end()) _restrictedChips.emplace_back(typeName);
}

void ProbabilityInfoModification::RemoveRestrictedChip(std::string_view restrictedChip) {
  const auto found = std::ranges::find(_restrictedChips, restrictedChip);
  if (found != _restrictedChips.end()) _restrictedChips.erase(found);
}

void ProbabilityInfoModification::ChangeProbability(std::string_view chipName, int color, float newValue) {
  if (std::ranges::find(_modifications, chipName, &ChipProbabilityInfo::ChipName) == _modifications.end()) {
    _modifications.emplace_back(std::string(chipName));
  }
  // A negative colour only makes sure that the chip has an entry; a new one stays at zero weight.
  if (color < 0) return;
  for (ChipProbabilityInfo& entry : _modifications) {
    if (entry.ChipName != chipName) continue;
    if (color >= static_cast<int>(entry.Probabilities.size())) entry.Probabilities.resize(color + 1, 0.0F);
    entry.Probabilities[color] = newValue;
  }
}

void ProbabilityInfoModification::Remove(std::string_view chipName) {
  std::erase_if(_modifications, [&](const ChipProbabilityInfo& entry) { return entry.ChipName == chipName; });
}

// Existing modifications of the same chip are overwritten for colours 0 to 5, while a seventh
// weight, the board counts and chips absent from the table stay as they were.
void ProbabilityInfoModification::CopyFrom(const LevelProbabilityInfo& levelProbabilityInfo) {
  constexpr int kCopiedColors = 6;
  for (const ChipProbabilityInfo& entry : levelProbabilityInfo.Probabilities) {
    for (int index = 0; index < kCopiedColors; ++index) {
      ChangeProbability(entry.ChipName, index, entry.WeightAt(index));
    }
  }
}

void ProbabilityInfoModification::Describe(Fields& fields) {
  fields("_restrictedChips", _restrictedChips);
  fields("_modifications", _modifications);
}

}  // namespace ember
