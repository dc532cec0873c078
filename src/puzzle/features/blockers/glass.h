/// Glass under the chip of a cell: one or more layers that break one at a time as the chips above them are
/// destroyed, and vanish with the last. It stands only in levels whose goals collect it (or free the treasures under
/// it).
///
/// Entry n - 1 of `States` is shown while n layers remain; a glass with more layers than pictures shows none until
/// enough of them have broken. Entry i of `Effects` plays when a break leaves i layers, entry 0 when the glass goes.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class Glass final : public ASlotModifier,
                    public ILayered,
                    public IDestroyable,
                    public IGoalExclusive,
                    public INeedToBeSetup {
 public:
  std::vector<Ref<Node>> States;
  /// Breaking effects of the catalogue, played where the glass lies and left to play out on their own.
  std::vector<TemplateRef<>> Effects;

  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override { return static_cast<int>(States.size()); }
  void OnChangeLayer(int layer) override;
  /// Reads "layer"; fewer than one layer is one.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  Routine Destroying() override;
  bool IsCompatibleWithGoal(const ALevelGoal& goal) const override;

  /// Shows the picture of `index` + 1 layers, or none for an index without one.
  void ShowState(int index);

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  int _layer = 1;
  std::unique_ptr<HitOnAboveChipDestroyed> _aboveDestroyedBeh;
};

}  // namespace ember
