/// A firefly: a coloured chip that matches with the plain chips of its colour and moves on its own. After every turn
/// it flies to a plain chip, takes that chip's colour and its cell, and leaves a plain chip of its own former colour
/// where it was, so that the board's colours stay as they were while the fireflies wander.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/key_curve.h"
#include "engine/animation/tweens/tween.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/chip.h"

namespace ember {

class Drawable;
class SortingGroup;
class StateAnimator;

class FireflyChip final : public AChip, public IColored, public IDestroyable, public INeedToBeSetup, public IShuffled {
 public:
  /// World units a second.
  float Speed = 10;
  /// While it flies.
  bool IsAnimating = false;
  /// Above 0 it turns along its way, its picture pointing along `NoseAngle` when it is not turned.
  float LookDirection = 1;
  float NoseAngle = 90;
  PathShape PathMode = PathShape::CatmullRom;
  KeyCurve FlyCurve{Ease::InOutSine};
  /// Fired on `AnimationAnimator` as it takes off and as it lands.
  std::string FlyTrigger;
  Ref<StateAnimator> AnimationAnimator;
  /// Its pictures, which draw at the layer of its cell.
  std::vector<Ref<Drawable>> sorts;
  Ref<SortingGroup> group;

  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  /// Takes the colour of "color" and a random turn.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// A turn of whole degrees drawn with the puzzle's generator.
  void TurnAtRandom();
  /// Leaves a plain chip of its colour behind and flies to `target`, whose chip it replaces on arrival.
  void FlyTo(Slot& target);
  /// Draws with its cell: on the chips' layer, or over the dimming while the cell is lifted.
  void FixLayer();
  Routine Destroying() override;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnLateUpdate() override;

 private:
  std::vector<Vec3> FlightPoints(Vec3 to) const;
  void Land(Slot& target);

  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
  Tween _flight;
};

}  // namespace ember
