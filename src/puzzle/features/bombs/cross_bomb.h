/// Line bombs, made by four in a line: when one goes off, a line runs out from its cell in each of its directions, a
/// cell every 0.06 s, and hits the cells in order of distance. A line ends at the edge of the part of the board in
/// play, or just after a stone that lies in the open. The four kinds differ only in their directions.
///
/// While it works the bomb holds gravity on every cell it has hit, so that nothing falls into its lines before it has
/// finished; a bomb that is killed half-way lets go of them as it goes.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/grid/area.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/features/bombs/blast_pattern.h"
#include "puzzle/features/bombs/i_bomb.h"

namespace ember {

class CrossBomb : public AChip, public IBomb, public IDestroyable {
 public:
  /// Seconds between two steps of a line.
  static constexpr float _chipsDestroyingDelay = 0.06f;

  /// How many cells each line reaches on either side of itself; 0 for a line one cell wide.
  int offset = 0;
  /// The flash along a line that meets no stopper.
  TemplateRef<> LineParticleEffect;
  /// The rocket that flies out to a stopper.
  TemplateRef<> RocketToMoveParticle;
  /// The burst at the bomb's cell.
  TemplateRef<> StartEffectPrefab;
  /// Shown while a booster flies the bomb in; the bomb itself never uses it.
  Ref<Node> ZiveduTrail;

  bool ActivatesByDoubleTap() const override { return true; }
  bool ActivatesBySwap() const override { return true; }
  /// Hits the bomb's cell, so that whatever lies on top takes the hit first.
  void Explode() override;
  Routine Destroying() override;

  /// A stone in the open: a line hits it and ends there.
  static bool IsStopper(const Slot& slot);
  /// Where each line would end at a stopper on the board as it is.
  void CheckForStoppers();
  /// The stopper found for `side` by the last `CheckForStoppers`, or null.
  const LineStopper* StopperHitPosition(Side side) const;
  /// The cells of the last explosion in the order they are hit, with the step at which each is hit.
  const std::vector<LineHit>& DestroyOrder() const { return _destroyOrder; }

  void Describe(Fields& fields) override;

 protected:
  /// The directions of this kind, in the order it lists them.
  virtual void FillSides();
  /// Sends out the flashes and rockets of the lines as the destruction begins.
  void OnCreateDestroyingEffect() override;
  void OnKill() override;

  std::vector<Side> _sides;

 private:
  class Board;

  /// The part of the board in play: a deep level's window, or the whole grid outside a level.
  Area AreaInPlay() const;
  void CollectAttackedSlots(Vec2i origin);
  Routine HitInOrder();
  /// Hits one attacked cell and holds gravity on it; false when the cell was passed over.
  bool HitAttacked(const LineHit& hit);
  void LockGravity(Slot& slot);
  void ReleaseGravityLocks();
  void LaunchRocket(Side side, const LineStopper& stopper);
  /// Ends the flash of a line that meets no stopper where the line leaves the board.
  void FitFlashToBoard(Node& flash, Side side) const;
  Node* EmitEffect(const TemplateRef<>& effect, Vec3 position, float angle);

  std::vector<LineHit> _destroyOrder;
  std::vector<LineStopper> StoppersHitPositions;
  std::vector<Slot*> _attackedSlots;
  /// The cells this bomb holds gravity on.
  std::vector<Ref<Slot>> _lockedSlots;
};

/// Along its row.
class HorizontalBomb final : public CrossBomb {
 protected:
  void FillSides() override;
};

/// Along its column.
class VerticalBomb final : public CrossBomb {
 protected:
  void FillSides() override;
};

/// Along both diagonals.
class DiagonalCrossBomb final : public CrossBomb {
 protected:
  void FillSides() override;
};

}  // namespace ember
