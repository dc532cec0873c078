/*
 * Edits and reads a level's table of chip weights and board counts. The replace methods find or
 * append the entry of a chip, grow its arrays far enough to be written, set the values and last
 * drop the entry if no weight above zero is left. Reading goes through At and so tolerates short
 * arrays, while writing by index needs GrowTo first.
 */
#include "puzzle/features/generation/probability/chip_probability_info.h"

#include <algorithm>

#include "engine/data/field_types.h"

namespace ember {
namespace {

template <class T>
T At(const std::vector<T>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : T{};
}

// Only lengthens: values already there stay, and a longer array is not cut.
template <class T>
void GrowTo(std::vector<T>& values, int size) {
  if (static_cast<int>(values.size()) < size) values.resize(size, T{});
}

/// `Unknown` is written at the first colour.
int ColorIndex(ItemColor color) { return color == kUnknownColor ? 0 : static_cast<int>(color); }

}  // namespace

ChipProbabilityInfo::ChipProbabilityInfo(std::string chipName)
    : ChipName(std::move(chipName)),
      Probabilities(kColorCount, 0.0F),
      MinOnField(kColorCount, 0),
      MaxOnField(kColorCount, 0) {}

float ChipProbabilityInfo::WeightAt(int colorIndex) const { return At(Probabilities, colorIndex); }
int ChipProbabilityInfo::MinAt(int colorIndex) const { return At(MinOnField, colorIndex); }
int ChipProbabilityInfo::MaxAt(int colorIndex) const { return At(MaxOnField, colorIndex); }

void ChipProbabilityInfo::Describe(Fields& fields) {
  fields("ChipName", ChipName);
  fields("Probabilities", Probabilities);
  fields("MinOnField", MinOnField);
  fields("MaxOnField", MaxOnField);
}

void ChipProbabilityInfo::AfterRead() {
  // An array of six authored weights gains a seventh of 0.
  GrowTo(Probabilities, kColorCount);
  GrowTo(MinOnField, kColorCount);
  GrowTo(MaxOnField, kColorCount);
}

// The reference points into the vector, so it holds only until an entry is added or erased.
ChipProbabilityInfo& LevelProbabilityInfo::FindOrAppend(std::string_view chipName) {
  const auto found = std::ranges::find(Probabilities, chipName, &ChipProbabilityInfo::ChipName);
  if (found != Probabilities.end()) return *found;
  return Probabilities.emplace_back(std::string(chipName));
}

void LevelProbabilityInfo::DropIfWeightless(std::string_view chipName) {
  const auto found = std::ranges::find(Probabilities, chipName, &ChipProbabilityInfo::ChipName);
  if (found == Probabilities.end()) return;
  // Least and greatest numbers do not keep an entry alive: when its sole weight of 0.5 is set to
  // 0, the entry goes together with its counts.
  if (std::ranges::none_of(found->Probabilities, [](float weight) { return weight > 0; })) Probabilities.erase(found);
}

void LevelProbabilityInfo::ReplaceChipProbability(std::string_view chipName, float originalValue) {
  ChipProbabilityInfo& entry = FindOrAppend(chipName);
  entry.ChipName = chipName;
  GrowTo(entry.Probabilities, ChipProbabilityInfo::kColorCount);
  for (int index = 0; index < ChipProbabilityInfo::kColorCount; ++index) entry.Probabilities[index] = originalValue;
  // Has to come last, since it may erase the element that `entry` refers to.
  DropIfWeightless(chipName);
}

void LevelProbabilityInfo::ReplaceChipProbability(std::string_view chipName, ItemColor itemColor, float originalValue,
                                                  int minOnField, int maxOnField) {
  ChipProbabilityInfo& entry = FindOrAppend(chipName);
  const int index = ColorIndex(itemColor);
  // Colour number 3 needs four places, hence the added 1; arrays that are long enough are left as
  // they are.
  GrowTo(entry.Probabilities, index + 1);
  GrowTo(entry.MinOnField, index + 1);
  GrowTo(entry.MaxOnField, index + 1);
  entry.Probabilities[index] = originalValue;
  entry.MinOnField[index] = minOnField;
  entry.MaxOnField[index] = maxOnField;
  entry.ChipName = chipName;
  DropIfWeightless(chipName);
}

void LevelProbabilityInfo::RemoveColor(std::string_view chipName) {
  std::erase_if(Probabilities, [&](const ChipProbabilityInfo& entry) { return entry.ChipName == chipName; });
}

void LevelProbabilityInfo::Describe(Fields& fields) {
  fields("Probabilities", Probabilities);
  fields("UseEquablePool", UseEquablePool);
}

}  // namespace ember
