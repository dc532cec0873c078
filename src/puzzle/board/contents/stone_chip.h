/// A stone among the chips: it loses a layer whenever a neighbouring chip is matched or destroyed by a riddle, at most
/// one layer per match step from matches, and breaks with its last. Stones never hurt each other, and a covered stone
/// is left alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class SpriteRenderer;

class StoneChip final : public AChip, public IDestroyable, public ILayered, public INeedToBeSetup {
 public:
  /// A rocket of a cross of rockets has claimed this stone as the end of its line; no other rocket stops at it.
  bool WillBeHitByRocket = false;

  int Layer() const override { return _layer; }
  void SetLayer(int layer) override { _layer = layer; }
  int GetLayerCount() const override { return static_cast<int>(_layers.size()); }
  /// Shows the stone with `Layer` layers and a puff of its pieces.
  void OnChangeLayer(int layer) override;
  /// Reads "layer"; 0 or none is one layer.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  Routine Destroying() override;

  /// Whether the destruction of `content` hurts this stone.
  bool NeedHit(const ASlotContent& content) const;
  void ShowDestroyEffect(int layer);

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  /// The picture of a layer count, which authored data may get wrong.
  const SpriteRef* LayerPicture(int layer) const;

  int _layer = 1;
  Ref<SpriteRenderer> _renderer;
  /// Entry i - 1 shows i layers.
  std::vector<SpriteRef> _layers;
  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember
