/// Swaps the chips of two cells that the player taps, anywhere on the board and without a match. The first tap
/// selects a cell, the second names the other one; tapping the selected cell again drops it. A tutorial shows the
/// two cells with a finger.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "puzzle/boosters/a_multiple_use_booster.h"

namespace ember {

class GloveBooster final : public AMultipleUseBooster {
 public:
  float _swapDuration = 0.3f;
  float _xOffset = 0.45f;
  float _yOffset = 0.45f;
  Ref<Node> TutorFinger;
  /// The confirm panel's text once the first cell is chosen.
  std::string DescriptionSecond;
  float _animTime = 1.2f;

  Routine Logic() override;
  void SlotClickedHandler(Slot& slot);
  /// A cell that cannot take part: out of play, unable to fall, held by the tutorial, or under a block or cover.
  static bool IsDisallowed(const Slot& slotToCheck);
  /// True once the second cell has been named.
  bool SetSlotToSwap(Slot& clickedSlot);
  Routine SwapSlotsAnimation();
  void MakeASwap();
  void SetWithBoosterAssistant();
  void AnimateTutorFinger();

  Slot* FirstSelected() const { return _firstSelectedSlot.Get(); }

  void Describe(Fields& fields) override;

 private:
  void PlaceFinger(Vec2i cell);
  void SetConfirmText(const std::string& key);

  std::vector<Ref<Slot>> _targets;
  Ref<Slot> _firstSelectedSlot;
  Ref<Slot> _secondSelectedSlot;
  Tween _pointFingerSequence;
};

}  // namespace ember
