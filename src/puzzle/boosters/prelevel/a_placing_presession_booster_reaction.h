/// The common part of the pre-level boosters that put special chips on the board before the first move. Each object
/// is made in its cell at once, shown at the head-up display's start point, and flies along a bent path to the cell,
/// where it takes the place of the plain chip on landing.
///
/// Targets are plain chips without a block or a cover. Cells whose chip the level's author coloured, and cells that
/// the tutorial keeps for its own move, are used only when no other cell is left, and no cell receives two objects.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class AChip;
class ASlotContent;
class Node;

class APlacingPresessionBoosterReaction : public Reaction {
 public:
  static constexpr int kPriority = 1000;
  static constexpr const char* kForegroundLayer = "Foreground";
  static constexpr const char* kChipsLayer = "Chips";

  /// Notes the cells whose authored chip or block has a colour of its own.
  explicit APlacingPresessionBoosterReaction(ember::Match3Root& match3Root);

  int GetPriority() const override { return kPriority; }
  ReactionType GetReactionType() const override { return ReactionType::Presession; }

  /// The bend of the flight: where along the way, and how far aside.
  float Percent = 0.4f;
  float Power = 2;
  float FlyTime = 1;
  /// Between an object's showing and its flight.
  float _flyDelay = 0.2f;

 protected:
  /// A special chip made in a cell and shown at the start point, the plain chip that it replaces on landing, and the
  /// cell.
  struct Placement {
    Ref<AChip> object;
    Ref<AChip> replaced;
    Ref<Slot> cell;
  };

  /// Sorts the board's plain-chip cells into preferred and fallback targets.
  void CollectTargets(SlotManager& slots);
  /// A random cell of the preferred list, else of the fallback list; null when both are empty.
  Slot* ChooseTarget();
  /// The cell gets nothing more.
  void DropTarget(const Slot& slot);
  /// Flies `object`, already made in `target` and shown at the start point, to the cell; on landing `oldChip` goes
  /// and the object becomes the cell's chip. `aboveChips` puts it back among the chips on landing.
  void Fly(AChip& object, Slot& target, Ref<AChip> oldChip, bool aboveChips);
  /// Shows the object at the start point, over the board when `aboveChips`; the flight begins after `_flyDelay`.
  void ShowAtStart(AChip& object, bool aboveChips);
  /// Has `make` make a special chip in `target`, paints it the colour of the plain chip there and shows it at the start
  /// point over the board. When `make` gives nothing, the cell gets nothing more and the placement holds no object.
  Placement MakeInColour(Slot& target, const std::function<ASlotContent*(Slot&)>& make);
  /// After `_flyDelay`, flies the placed chip to its cell, which then gets nothing more.
  Routine FlyWhenShown(Placement placement, bool aboveChips);
  bool AnyFlying() const;
  void PlayPortal(bool play);

  std::vector<Ref<Slot>> _targets;
  std::vector<Ref<Slot>> _gameDesignerTargets;
  /// Cells whose authored content carries a colour.
  std::vector<Vec2i> _gameDesignerSlots;

 private:
  std::vector<Ref<Slot>>& CurrentList() { return _targets.empty() ? _gameDesignerTargets : _targets; }
  bool IsKeptForDesigner(const Slot& slot) const;

  std::shared_ptr<std::vector<Ref<AChip>>> _flying = std::make_shared<std::vector<Ref<AChip>>>();
};

/// The flight trail that a placed special chip carries, or null.
Node* PlacementTrailOf(AChip& chip);

}  // namespace ember
