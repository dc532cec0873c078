/// A wooden box that fills its cell alone, built up of layers that lie one on the other, the first at the bottom.
/// Any chip matched beside it (once a move) or destroyed beside it by a colour bomb takes off its top layer, and so
/// does a hit on its own cell; a hit that ignores layers smashes it at once.
///
/// `layerObjects` are the layers' pictures: while k layers remain the first k show. As a layer comes off, its
/// picture is hidden and the break effect of the same entry of `layerEffects` plays where the box stands; the first
/// one plays as the box goes. A box used anew shows all its pictures again.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class WoodenBox final : public ABlock, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  std::vector<Ref<Node>> layerObjects;
  /// Effects of the catalogue, one for each layer.
  std::vector<TemplateRef<>> layerEffects;

  bool CanItContainChip() const override { return false; }
  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override { return static_cast<int>(layerObjects.size()); }
  void OnChangeLayer(int layer) override;

  /// Reads "layer", kept within the pictures it has, and hides the pictures above it.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  Routine Destroying() override;

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  /// Hides the pictures of the layers from `layer` up, each with its effect when `withEffects`.
  void TakeOffFrom(int layer, bool withEffects);

  int _layer = 1;
  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember
