/// Two line bombs, or a line bomb and an area bomb, swapped together: rockets run from the second chip's cell along
/// up to four straight directions, each as one line or as three side by side. The cells are hit outward from the
/// centre, a distance step every 0.06 s. A line ends at the edge of the part of the board in play, or at its stopper:
/// the first stone in the open that no other rocket has claimed, which a rocket flies to and hits once more.
#pragma once

#include <map>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "puzzle/board/grid/area.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/item_color.h"
#include "puzzle/features/bombs/blast_pattern.h"
#include "puzzle/rules/mixes/a_chip_mix.h"

namespace ember {

class Slot;

/// The stoppers of one firing direction: of its main line and of the lines beside it.
struct RocketStoppersOnSides {
  Ref<Slot> MainLineSlot;
  Ref<Slot> LeftLineSlot;
  Ref<Slot> RightLineSlot;
  bool mainLineBlocked = false;
  bool leftLineBlocked = false;
  bool rightLineBlocked = false;

  /// The stopper of the line shifted `index` cells along +y (for Right and Left) or +x (for Top and Bottom); only the
  /// four straight sides have lines.
  Slot* GetSlotInOffsetOrder(Side side, int index) const;
};

class CrossExplosionMix final : public AChipMix {
 public:
  static constexpr float _chipsDestroyingDelay = 0.06f;
  static constexpr int kWideOffset = 1;

  /// 0 for one line per direction, 1 for three side by side.
  int offset = 0;
  bool top = true;
  bool right = true;
  bool bottom = true;
  bool left = true;
  TemplateRef<> LineParticleEffect;
  TemplateRef<> RocketToMoveParticle;
  TemplateRef<> StartEffectPrefab;

  void Prepare(AChip* firstChip, AChip* secondChip) override;
  void Prepare(Vec2i pos) override;

  /// The cells of the last attack in the order they were hit, and the distance step of each.
  const std::vector<Slot*>& AttackedSlots() const { return _attackedSlots; }
  const std::vector<LineHit>& DestroyOrder() const { return _destroyOrder; }
  const std::map<Side, RocketStoppersOnSides>& StoppersInfo() const { return RocketStoppersOnSidesInfo; }
  /// Finds and claims the stoppers of every firing direction on the board as it is.
  void CheckForStoppers();

  void Describe(Fields& fields) override;

 protected:
  void OnCreateDestroyingEffect() override;
  Routine Destroying() override;
  void OnAdditionalValidate() override;

 private:
  void FillSides();
  Area AreaInPlay() const;
  /// The cell `distance` steps out on line `line` (0 main, -1 left, 1 right) of `side`.
  Vec2i LineCell(Side side, int line, int distance) const;
  void TryClaimStopper(RocketStoppersOnSides& entry, int line, Vec2i cell);
  /// Claims the stoppers of a side's lines at this distance. True once the side needs to look no further: each line
  /// has its stopper, or the distance has left the area in play.
  bool ClaimStoppers(RocketStoppersOnSides& entry, Side side, int distance, const Area& area);
  void CollectAttackedSlots();
  void Attack(Vec2i cell, int order);
  void LaunchRocket(Side side, Slot& stopper);
  /// The flash of a line that meets no stopper, from the cell `from` to where the line leaves the board; none for a
  /// line that runs over no cell in play.
  void EmitFlash(Side side, Vec2i from, Vec3 base);
  Node* EmitEffect(const TemplateRef<>& effect, Vec3 position, float angle);

  ItemColor _color = ItemColor::Unknown;
  std::vector<Side> _sides;
  /// Each attacked cell once, with its distance step, in the order found.
  std::vector<LineHit> _destroyOrder;
  std::vector<Slot*> _attackedSlots;
  std::map<Side, RocketStoppersOnSides> RocketStoppersOnSidesInfo;
  Ref<AChip> _firstChip;
  Ref<AChip> _secondChip;
};

}  // namespace ember
