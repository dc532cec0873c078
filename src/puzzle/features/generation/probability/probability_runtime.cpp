/*
 * Merges the level's chip entries with the held modifications into a flat list of weighted rows,
 * one per chip and colour, and picks chips from it at random. Changes to the table or the
 * modifications made through this class lead to `Recalculate`, which rebuilds `_probabilities`
 * from scratch, has `Normalize` lay out the ranges and discards the old bag. `GetRandom` then
 * draws from the bag or looks a random value up through `RowFor`, while `GetRandomExcept` works on
 * the rows alone. The rows are a snapshot: a weight edited directly in the table or in a held
 * modification does not show until the next `Recalculate`.
 */
#include "puzzle/features/generation/probability/probability_runtime.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "foundation/log.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

/// Below this sum the weights are taken as they are, not divided by it.
constexpr float kSmallestDivisor = 0.01F;
constexpr float kPercentScale = 0.1F;

std::string ColorName(ItemColor color) { return EnumName(color); }

bool HasWeightAboveOne(const LevelProbabilityInfo& table) {
  return std::ranges::any_of(table.Probabilities, [](const ChipProbabilityInfo& entry) {
    return std::ranges::any_of(entry.Probabilities, [](float weight) { return weight > 1; });
  });
}

}  // namespace

std::string Probability::ToString() const {
  return fmt::format("{}({}) = OriginalValue: {} Normalized:{} [{}, {}]", ItemData.Name, ColorName(ItemData.Color),
                     OriginalValue, NormalizedValue, MinNormalized, MaxNormalized);
}

ProbabilityRuntime::ProbabilityRuntime(ember::LevelProbabilityInfo& table, const LevelDesign* design)
    : _levelProbabilityInfo(&table) {
  if (design) _colorsPool = design->colorsToGenerate;
  // Rescaling comes first, because `Recalculate` copies the weights into the rows as it finds
  // them.
  UpdateFormatRecursive(table);
  Recalculate();
}

void ProbabilityRuntime::SetLevelProbabilityInfo(ember::LevelProbabilityInfo& table) {
  _levelProbabilityInfo = &table;
  UpdateFormatRecursive(table);
  Recalculate();
}

void ProbabilityRuntime::UpdateFormatRecursive(ember::LevelProbabilityInfo& table) {
  // One pass scales all weights by the same factor, so their ratios stay: 60 and 40 end as 0.6 and
  // 0.4 after two passes. A table with no weight above 1 is left alone, so handing in the same
  // table again does not shrink it further.
  while (HasWeightAboveOne(table)) {
    for (ChipProbabilityInfo& entry : table.Probabilities) {
      for (float& weight : entry.Probabilities) weight *= kPercentScale;
    }
  }
}

void ProbabilityRuntime::AddModification(std::shared_ptr<ProbabilityInfoModification> modification) {
  // Sameness is by pointer, not by content. The order of adding matters: in `Recalculate` a later
  // modification's entry replaces an earlier one's.
  if (!modification || std::ranges::find(_infoModifications, modification) != _infoModifications.end()) return;
  _infoModifications.push_back(std::move(modification));
  Recalculate();
}

void ProbabilityRuntime::AddRestriction(std::string_view chipName) {
  if (_infoModifications.empty()) {
    auto modification = std::make_shared<ProbabilityInfoModification>();
    modification->AddRestriction(chipName);
    AddModification(std::move(modification));
  } else {
    // The first modification holds the new restriction. It is shared, so its other owners see the
    // restriction too.
    _infoModifications.front()->AddRestriction(chipName);
  }
  Recalculate();
}

void ProbabilityRuntime::RemoveRestriction(std::string_view chipName) {
  // More than one modification may forbid the chip, and a single one left over would still keep it
  // out of the rows.
  for (const auto& modification : _infoModifications) modification->RemoveRestrictedChip(chipName);
  Recalculate();
}

void ProbabilityRuntime::Recalculate() {
  // The entries by chip name, in the order in which the names first came: a later entry of a name takes the place
  // of the earlier one.
  std::vector<const ChipProbabilityInfo*> entries;
  const auto put = [&](const ChipProbabilityInfo& entry) {
    const auto same = std::ranges::find(entries, entry.ChipName, &ChipProbabilityInfo::ChipName);
    if (same != entries.end()) {
      *same = &entry;
    } else {
      entries.push_back(&entry);
    }
  };
  // The level's entries go in first so that modifications can override them. An entry is replaced
  // whole, with its weights and limits for all colours: A 0.6 and B 0.4 with a modification B 0.2
  // give A 0.6 and B 0.2, still in that order.
  for (const ChipProbabilityInfo& entry : _levelProbabilityInfo->Probabilities) put(entry);
  for (const auto& modification : _infoModifications) {
    for (const ChipProbabilityInfo& entry : modification->Modifications()) put(entry);
  }
  // Restrictions are applied after all entries are in, so one held by an early modification also
  // removes a chip that a later one brings.
  for (const auto& modification : _infoModifications) {
    for (const std::string& restricted : modification->RestrictedChips()) {
      std::erase_if(entries, [&](const ChipProbabilityInfo* entry) { return entry->ChipName == restricted; });
    }
  }

  _probabilities.clear();
  for (const ChipProbabilityInfo* entry : entries) {
    for (int color = 0; color < ColorCount; ++color) {
      // A colour without weight gets no row, so a chip whose weights are all zero counts as absent
      // in `HaveProbability`.
      if (entry->WeightAt(color) == 0) continue;
      Probability& row = _probabilities.emplace_back(entry->ChipName, static_cast<ItemColor>(color));
      row.OriginalValue = entry->WeightAt(color);
      row.MinOnField = entry->MinAt(color);
      row.MaxOnField = entry->MaxAt(color);
    }
  }
  Normalize();
  // The old bag was filled from the old rows, so what was left in it is dropped.
  _equablePool.reset();
  if (_levelProbabilityInfo->UseEquablePool) _equablePool = std::make_unique<EquablePool>(_probabilities);
}

void ProbabilityRuntime::Normalize() {
  float sum = 0;
  for (const Probability& row : _probabilities) sum += row.OriginalValue;
  // Keeps an empty or nearly weightless table from being divided by about zero. The rows then
  // cover only (0, sum].
  const float divisor = sum < kSmallestDivisor ? 1.0F : sum;
  float total = 0;
  for (Probability& row : _probabilities) {
    row.NormalizedValue = row.OriginalValue / divisor;
    // The running total closes one range and opens the next, so neighbours leave no gap: weights
    // 0.6 and 0.2 become 0.75 and 0.25, with the ranges (0, 0.75] and (0.75, 1].
    row.MinNormalized = total;
    total += row.NormalizedValue;
    row.MaxNormalized = total;
  }
}

bool ProbabilityRuntime::HaveProbability(std::string_view chipName) const {
  return std::ranges::any_of(_probabilities, [&](const Probability& row) { return row.ItemData.Name == chipName; });
}

const Probability* ProbabilityRuntime::RowFor(float value) const {
  const auto found = std::ranges::find_if(_probabilities, [value](const Probability& row) {
    // The upper bound belongs to the row, so a value on a border picks the earlier of the two
    // rows. The returned pointer lasts only until the rows are rebuilt.
    return row.MinNormalized < value && value <= row.MaxNormalized;
  });
  return found != _probabilities.end() ? &*found : nullptr;
}

std::optional<ItemData> ProbabilityRuntime::Failed(float value) const {
  EngineLog::Error(fmt::format("Can't create chip for value: {} in Runtime:\n{}", value, ToString()));
  return std::nullopt;
}

std::optional<ItemData> ProbabilityRuntime::GetRandom() {
  if (_levelProbabilityInfo->UseEquablePool) {
    // The bag can be missing here after `RestorePool` with an empty state, or when the table's
    // flag was set after the last `Recalculate`.
    if (!_equablePool) _equablePool = std::make_unique<EquablePool>(_probabilities);
    return _equablePool->GetItem();
  }
  const float value = M3Random::Value();
  const Probability* row = RowFor(value);
  return row ? std::optional(row->ItemData) : Failed(value);
}

std::optional<EquablePool> ProbabilityRuntime::SavePool() const {
  return _equablePool ? std::optional(*_equablePool) : std::nullopt;
}

void ProbabilityRuntime::RestorePool(const std::optional<EquablePool>& pool) {
  // The state is copied, so one saved state can be restored repeatedly. An empty one drops the
  // bag, and the next bag draw starts a new one.
  _equablePool = pool ? std::make_unique<EquablePool>(*pool) : nullptr;
}

std::optional<ItemData> ProbabilityRuntime::GetRandomExcept(std::span<const std::string> exceptions) {
  // This draw bypasses the bag even if the table uses one, so the bag's contents stay as they
  // were.
  const float value = M3Random::Value();
  const Probability* row = RowFor(value);
  if (!row) return Failed(value);
  if (std::ranges::find(exceptions, row->ItemData.Name) != exceptions.end()) {
    std::vector<const Probability*> others;
    for (const Probability& other : _probabilities) {
      if (other.ItemData.Name != row->ItemData.Name) others.push_back(&other);
    }
    row = M3Random::RandomElement(others);
    if (!row) return Failed(value);
  }
  Log::MessageFormat("Create {0} with {1} for random: {2} and normalizedValue: {3}", row->ItemData.Name,
                     ColorName(row->ItemData.Color), value, row->NormalizedValue);
  return row->ItemData;
}

float ProbabilityRuntime::GetNormilizedValueFor(std::string_view chipName, ItemColor color) const {
  // An unknown pair needs no check, since `GetProbability` then returns a detached row.
  const Probability found = GetProbability(chipName, color);
  return found.NormalizedValue;
}

Probability ProbabilityRuntime::GetProbability(std::string_view chipName, ItemColor color) const {
  const auto found = std::ranges::find_if(_probabilities, [&](const Probability& row) {
    return row.ItemData.Name == chipName && row.ItemData.Color == color;
  });
  return found != _probabilities.end() ? *found : Probability(std::string(chipName), color);
}

ProbabilityInfoModification* ProbabilityRuntime::GetModification(std::string_view chipName) const {
  for (const auto& modification : _infoModifications) {
    if (std::ranges::find(modification->Modifications(), chipName, &ChipProbabilityInfo::ChipName) !=
        modification->Modifications().end()) {
      return modification.get();
    }
  }
  return nullptr;
}

std::string ProbabilityRuntime::ToString() const {
  std::string text = fmt::format("Probabilities: {}", _probabilities.size());
  for (const Probability& row : _probabilities) text += row.ToString() + "\n";
  return text;
}

}  // namespace ember
