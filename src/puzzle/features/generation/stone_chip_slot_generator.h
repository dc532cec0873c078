/// A generator that keeps the board supplied with layered stones, up to the level's cap. Over a draw table without
/// stones it drops nothing but stones until the cap is reached; over one with stones it drops what it draws. At the
/// cap it leaves the cell to a further generator on the same cell, or drops a chip that is not a stone.
#pragma once

#include <string>
#include <vector>

#include "puzzle/features/generation/base_generator.h"

namespace ember {

class ILayered;

/// The layer weights of a generator of layered chips, read from its cell: entry k weighs k + 1 layers.
class LayerWeights final {
 public:
  /// Reads `countParameter` weights named "LayerProbability_" followed by their index; a missing one weighs 0.
  void Read(const SlotContent& info, std::string_view countParameter);
  /// A drawn count of layers: one draw, and 1 without weights. None when rounding leaves the draw past the last
  /// weight, so that the chip keeps its own count.
  std::optional<int> Draw() const;
  const std::vector<float>& Weights() const { return _layerProbabilities; }

 private:
  std::vector<float> _layerProbabilities;
  float _probabilitiesSum = 0;
};

/// Gives `chip` a drawn count of layers; a count beyond the pictures it has is logged as bad level data.
void SetRandomLayers(ILayered& chip, const LayerWeights& weights, const Slot* slot);

class StoneChipSlotGenerator final : public BaseGenerator {
 public:
  static constexpr std::string_view kMaxLayersParameter = "MaxBubbleLayers";

  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  void Generate(bool giveChanceNext) override;

  static bool IsTagVisible(const SlotSettings& slotSettings);

 private:
  /// The level's cap on stones in play.
  int MaxStones() const;

  const std::vector<std::string> _exceptions{"StoneChip"};
  LayerWeights _layers;
};

}  // namespace ember
