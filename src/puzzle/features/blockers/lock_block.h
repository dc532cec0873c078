/// A padlock over a chip with up to three layers. Every accepted hit takes one layer, even one that asks to ignore
/// layers. The blocking animal throws locks onto the board and sets their layers itself (`UpdateState` then shows
/// them).
#pragma once

#include "engine/core/ref.h"
#include "puzzle/features/blockers/holding_block.h"

namespace ember {

class LockBlock final : public HoldingBlock {
 public:
  static constexpr int kLayerCount = 3;

  /// The picture of the first layer, shown again when the lock is used anew.
  Ref<Node> ice_1;

  int GetLayerCount() const override { return kLayerCount; }
  int Hit(HitReason reason, bool /*ignoreLayers*/) override { return ABlock::Hit(reason, false); }

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
};

}  // namespace ember
