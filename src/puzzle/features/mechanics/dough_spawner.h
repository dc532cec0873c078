/// A pot of dough: a block that fills its cell alone and lasts the whole level. Dough spreads from it as from a dough
/// cell, and a chip matched beside it (walls aside) holds the next turn's spread back.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/content_interfaces.h"

namespace ember {

class StateAnimator;

class DoughSpawner final : public ABlock, public INeedToBeSetup {
 public:
  static constexpr std::string_view kCreateDoughSound = "CreateDough";

  /// The next spread of dough is skipped: a chip was matched beside a pot, or a pot was just put on the board.
  /// Class-wide, cleared with the board.
  static inline RunLocal<bool> SkipNextSpawn{false};

  Ref<StateAnimator> PotAnimator;
  /// Fired on `PotAnimator` when dough leaves the pot.
  std::string ShowDoughTriggerName;

  /// Shows dough leaving the pot, with its sound.
  void ShowDough();
  void OnChipDestroyed(ASlotContent& content);

  bool CanItContainChip() const override { return false; }
  /// A pot reads nothing from its cell.
  void ApplyContentSettings(Slot& /*slot*/, const SlotContent& /*info*/) override {}
  std::vector<std::string> GetSoundNames() const override { return {std::string(kCreateDoughSound)}; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
};

}  // namespace ember
