/// One piece of a bee way's road, a modifier of its cell. A way claims the first unclaimed tile of each of its cells,
/// so that roads that cross keep a tile each. When the pet leaves it, the tile fades away and is gone for good.
#pragma once

#include "engine/animation/tweens/tween.h"
#include "puzzle/board/contents/block.h"

namespace ember {

class MovingWayView;
class SpriteRenderer;

class RoadTile final : public ASlotModifier {
 public:
  /// Shown as the tile goes.
  Ref<Node> Effect;
  Ref<SpriteRenderer> RoadRenderer;
  /// Seconds of the fade.
  float Duration = 0.4f;

  bool CanReceiveDamage() const override { return false; }
  bool IsDetailOfExtension() const override { return true; }

  /// The way that claimed the tile, or null.
  MovingWayView* View() const;
  void Claim(MovingWayView& view);
  /// Leaves the board: fades, then goes, without returning to the pool.
  void Kill() override;

  void Describe(Fields& fields) override;

 protected:
  void OnDestroy() override;

 private:
  Ref<MovingWayView> _view;
  Tween _fade;
};

}  // namespace ember
