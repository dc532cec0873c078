/// A layered block that sits over a chip and holds it: the chip neither falls nor swaps until the block has lost all
/// of its layers. It has no colour of its own and takes that of the chip it holds, so it joins that chip's matches;
/// each accepted hit on its cell takes a layer, with a point of score, and the last destroys it and frees the chip.
/// Chains and locks are such blocks.
///
/// Entry k - 1 of `LayersNames` is the state of `TransitionAnimator` shown while k layers remain.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"

namespace ember {

class StateAnimator;

class HoldingBlock : public ABlock, public ILayered, public IColored, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr std::string_view kLayerKey = "layer";

  Ref<StateAnimator> TransitionAnimator;
  std::vector<std::string> LayersNames;

  bool CanItContainChip() const override { return true; }
  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override = 0;
  void OnChangeLayer(int layer) override;

  /// The colour of the chip it holds; `Unknown` without one. Setting it changes nothing.
  ItemColor Color() const override;
  void SetColor(ItemColor /*color*/) override {}
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  /// Reads "layer", kept within the block's layers, and takes the colour of the chip under it.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  void OnPress() override;
  void OnUnpress() override;
  Routine Destroying() override;
  /// Shows the state of the layers it has now.
  void UpdateState();

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  /// What a kind shows as it loses layers: nothing here.
  virtual void PlayLayerEffect(int /*layers*/) {}

  int _layer = 1;
  bool _pressed = false;
  bool _wasPainted = false;
};

}  // namespace ember
