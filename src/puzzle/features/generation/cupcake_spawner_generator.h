/// A generator that keeps layered cupcakes on the board, up to the level's cap and to what a cupcake collection goal
/// still wants. At the cap it leaves the cell to a further generator on the same cell, or drops a chip that is not a
/// cupcake.
#pragma once

#include <string>
#include <vector>

#include "puzzle/features/generation/stone_chip_slot_generator.h"

namespace ember {

class Cupcake;

class CupcakeSpawnerGenerator final : public BaseGenerator {
 public:
  static constexpr std::string_view kMaxLayersParameter = "MaxCupcakesLayers";

  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  void Generate(bool giveChanceNext) override;

  static bool IsTagVisible(const SlotSettings& slotSettings);

 private:
  /// The level's cap, lowered to what the first cupcake collection goal still wants.
  int MaxCupcakes() const;
  /// Layers, their look and a colour of the level for a cupcake that has just come in.
  void Finish(Cupcake& cupcake);

  const std::vector<std::string> _exceptions{"Cupcake"};
  LayerWeights _layers;
};

}  // namespace ember
