/// A basket of two by two cells that holds a few items. Each hit lets its first item fly to the basket goal (or just
/// takes it away, in a level without one), and the hit that finds it empty destroys it. Every chip matched beside it
/// hits it, several in one move if several touch it, and so does a chip that a riddle destroys beside it.
///
/// The items are pooled nails of the catalogue, one put into each of the template's `places` whenever the basket is
/// handed out, first released first.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class BasketGoal;

class Basket final : public ABlock, public INeedToBeSetup, public IDestroyable {
 public:
  static constexpr Vec2i kSize{2, 2};

  /// The template of the items.
  TemplateRef<> item;
  /// Where the items sit in the basket, in the order they leave.
  std::vector<Ref<Node>> places;

  Vec2i RectangularSize() const override { return kSize; }
  void SetRectangularSize(Vec2i /*size*/) override {}
  bool CanItContainChip() const override { return false; }
  void Setup(Slot& slot, Vec2i size) override;
  /// Lets one item fly while it has any and answers 1; an empty basket takes the hit as any content does.
  int Hit(HitReason reason, bool ignoreLayers) override;
  /// It has no settings in a level.
  void ApplyContentSettings(Slot& /*slot*/, const SlotContent& /*info*/) override {}
  Routine Destroying() override;

  /// Items left.
  int GetCount() const;
  /// The first item leaves: to the goal when there is one, else it is taken away.
  void FlyToTarget();
  /// Its own cell, then the others of its rectangle.
  const std::vector<Vec2i>& Positions() const { return _basketPositions; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void FillWithItems();
  void DropItems();

  std::vector<Ref<ALiveContent>> items;
  Ref<BasketGoal> _goal;
  std::vector<Vec2i> _basketPositions;
  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember
