/// The pet of a bee way: a block that walks one cell along its way for each hit of its cell and each match or riddle
/// beside it, and is never destroyed by a hit. Drawn facing right; it turns to face left when it walks left.
#pragma once

#include <memory>
#include <string>

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class ClipPlayer;
class MovingWayView;

class Pet final : public ABlock {
 public:
  std::string runAnimation = "run";
  std::string idleLoopAnimation = "idle";
  /// What is mirrored to face the other way.
  Ref<Node> Figure;
  Ref<ClipPlayer> Clips;

  bool IsDetailOfExtension() const override { return true; }
  bool CanItContainChip() const override { return false; }

  MovingWayView* View() const { return _view.Get(); }
  /// Binds the pet to its way, and lets the matches and riddles beside it hit it.
  void SetView(MovingWayView& view);
  /// Every hit asks the way to walk on; the pet stays.
  int Hit(HitReason reason, bool ignoreLayers) override;

  /// Faces the way to `next`: left for a cell to its left, right otherwise.
  void FaceTowards(const Slot& from, const Slot& next);
  /// Mirrors the figure to face the other way.
  void SwapDirection();
  void PlayRun();
  void PlayIdle();

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void OnStart() override;
  void OnDisable() override;

  Ref<MovingWayView> _view;
  std::unique_ptr<HitOnNearMatchBehaviour> _hitOnNearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember
