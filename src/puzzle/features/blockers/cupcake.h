/// A coloured chip with layers. It falls, is swapped and joins the matches of its colour like any chip, but each hit
/// takes off one layer only, and the hit on its last layer destroys it. The level places cupcakes, or a cupcake spawner
/// drops them, and a collection goal may count them.
///
/// Its look per layer count is a state of its effect animator: the level's count is played as a state, and each lost
/// layer fires the animator's trigger, whose transitions lead to the next state down.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/contents/chip.h"

namespace ember {

class ParticleEmitter;
class StateAnimator;

class Cupcake final : public AChip, public ILayered, public IColored, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr std::string_view kLayerKey = "layer";

  /// Crumbs, on every lost layer.
  Ref<ParticleEmitter> Effect;
  /// Plays the state of each layer count.
  Ref<StateAnimator> EffectAnimator;
  /// Fired on `EffectAnimator` on every lost layer.
  std::string EffectTriggerName;
  /// Entry i is the state that shows i + 1 layers.
  std::vector<std::string> LayerStateNames;

  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override { return static_cast<int>(LayerStateNames.size()); }
  /// Crumbs, a sound and the trigger that takes its look one layer down.
  void OnChangeLayer(int layer) override;

  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  /// Reads "layer" and "color"; a count that the cupcake has no look for is brought into its range.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// Jumps to the look of `layer` layers, as far as the cupcake has looks.
  void ShowLayerState(int layer);
  Routine Destroying() override;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  int _layer = 1;
  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
};

}  // namespace ember
