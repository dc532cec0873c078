/// The draw table of a board: built from the level's chip table, it brings the weights to one scale, applies a
/// generator's changes and forbidden chips, lays the weights end to end over (0, 1], and, when the table asks for it,
/// draws from a shuffle bag, so that over each bag the chips follow the weights exactly. Every draw goes through
/// `M3Random`; the order and number of draws are part of the replay contract.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "puzzle/features/generation/probability/equable_pool.h"
#include "puzzle/features/generation/probability/probability_info_modification.h"

namespace ember {

struct LevelDesign;

class ProbabilityRuntime final {
 public:
  /// The content parameter of a generator that holds its changes.
  static constexpr std::string_view Key = "Probability";
  static constexpr int ColorCount = ChipProbabilityInfo::kColorCount;

  /// `table` is shared, not owned, and is rescaled in place. With a record, `ColorsPool` copies its colours.
  ProbabilityRuntime(ember::LevelProbabilityInfo& table, const LevelDesign* design);

  ember::LevelProbabilityInfo& LevelProbabilityInfo() const { return *_levelProbabilityInfo; }
  /// Keeps the modifications; rescales the new table and recalculates.
  void SetLevelProbabilityInfo(ember::LevelProbabilityInfo& table);

  std::span<const std::shared_ptr<ProbabilityInfoModification>> Modifications() const { return _infoModifications; }
  /// Ignored for null and for one already held.
  void AddModification(std::shared_ptr<ProbabilityInfoModification> modification);
  void AddRestriction(std::string_view chipName);
  void RemoveRestriction(std::string_view chipName);

  bool IsValid() const { return !_probabilities.empty(); }
  bool HaveProbability(std::string_view chipName) const;

  /// One draw; none, with the reason logged, when nothing can be drawn.
  std::optional<ItemData> GetRandom();
  /// One plain draw that avoids the named chips: a forbidden row gives way to any other chip's row, all equally likely.
  std::optional<ItemData> GetRandomExcept(std::span<const std::string> exceptions);

  float GetNormilizedValueFor(std::string_view chipName, ItemColor color) const;
  /// The first row of that chip and colour, or a detached zero row.
  Probability GetProbability(std::string_view chipName, ItemColor color) const;
  /// The first modification with an entry for that chip, or null.
  ProbabilityInfoModification* GetModification(std::string_view chipName) const;
  int EquablePoolCapacity() const { return _equablePool ? _equablePool->Capacity() : 0; }
  /// What is left in the shuffle bag, if the table has one yet; `RestorePool` puts it back, so that draws made in
  /// between are undone. The rows must not have changed meanwhile.
  std::optional<EquablePool> SavePool() const;
  void RestorePool(const std::optional<EquablePool>& pool);

  const std::vector<Probability>& Rows() const { return _probabilities; }
  /// The level's colours; empty when built without a record.
  const std::vector<ItemColor>& ColorsPool() const { return _colorsPool; }

  std::string ToString() const;

 private:
  /// Brings weights authored as percentages down to fractions.
  static void UpdateFormatRecursive(ember::LevelProbabilityInfo& table);
  void Recalculate();
  void Normalize();
  const Probability* RowFor(float value) const;
  std::optional<ItemData> Failed(float value) const;

  ember::LevelProbabilityInfo* _levelProbabilityInfo;
  std::vector<std::shared_ptr<ProbabilityInfoModification>> _infoModifications;
  std::vector<Probability> _probabilities;
  std::unique_ptr<EquablePool> _equablePool;
  std::vector<ItemColor> _colorsPool;
};

}  // namespace ember
