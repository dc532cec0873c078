/// Chains wound round a chip, one or two layers of them. A hit that ignores layers, such as a mix's, breaks them all
/// at once. Entry k of `effects` plays as they go down to k layers, entry 0 as they break.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/features/blockers/holding_block.h"

namespace ember {

class Chains final : public HoldingBlock {
 public:
  static constexpr int kLayerCount = 2;

  /// Effects of the catalogue, left to play out where the chains were.
  std::vector<TemplateRef<>> effects;

  int GetLayerCount() const override { return kLayerCount; }

  void Describe(Fields& fields) override;

 protected:
  void PlayLayerEffect(int layers) override;
};

}  // namespace ember
