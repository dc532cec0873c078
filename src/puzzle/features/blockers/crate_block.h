/// A crate of one colour that fills its cell alone, with up to six layers. Only what happens next to it in its own
/// colour wears it down: a chip of its colour matched in a cell beside it (once a move however many touch it), or
/// destroyed there by a colour bomb; an explosion or a booster on its own cell takes a layer as well. It never joins
/// a match itself.
///
/// Entry k of `LayersNames` is the state of `TransitionAnimator` shown while k layers remain; entry k of `Colors` is
/// the break effect of colour k.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class StateAnimator;

class CrateBlock final : public ABlock, public ILayered, public IColored, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr int kLayerCount = 6;

  Ref<StateAnimator> TransitionAnimator;
  std::vector<std::string> LayersNames;
  /// Break effects of the catalogue, by colour.
  std::vector<TemplateRef<>> Colors;
  /// Set on the template; the crate itself never reads it.
  bool WillBeHitByRocket = false;

  bool CanItContainChip() const override { return false; }
  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override { return kLayerCount; }
  void OnChangeLayer(int layer) override;
  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  /// Every hit costs a layer, whatever the hitter asks.
  int Hit(HitReason reason, bool ignoreLayers) override;
  /// Reads "layer", kept within its six, and "color".
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  void OnPress() override;
  void OnUnpress() override;
  Routine Destroying() override;

  std::vector<std::string> GetSoundNames() const override;
  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void OnEnable() override;
  void ShowState();
  void PlayBreakEffect();

  int _layer = 1;
  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
  bool _pressed = false;
  bool _contentReady = false;
  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember
