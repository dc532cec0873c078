/// The three further layers of a cell, besides the chip. A block (chains, locks, crates, boxes, jam, dough, pets) sits
/// over or instead of a chip; a cover (curtains, crypts) shields everything under it; modifiers (carpet, glass,
/// generators, teleports) lie under the chip. The cell hits them in the order cover, block, chip, modifiers.
///
/// A block or cover that its cell has dropped is hidden in the next frame, even before it is killed.
#pragma once

#include "puzzle/board/contents/slot_content.h"

namespace ember {

class ABlock : public ASlotContent {
 public:
  ABlock() : ASlotContent(ContentLayer::Block) {}

  /// Whether a chip under it may fall.
  bool CanFall() const { return canFall; }
  /// Whether this kind shares its cell with a chip.
  virtual bool CanItContainChip() const = 0;
  /// Takes it off its cell without destroying it.
  void ParentRemove();

  void Describe(Fields& fields) override;

 protected:
  bool canFall = false;

  /// Leaves the cell and returns under the cell's node, where the chip it hung below put it.
  void OnKill() override;

 private:
  void OnUpdate() override;
};

class ACover : public ASlotContent {
 public:
  ACover() : ASlotContent(ContentLayer::Cover) {}

  /// A chip under a cover never falls.
  bool CanFall() const { return false; }
  void ParentRemove();

 protected:
  void OnKill() override;

 private:
  void OnUpdate() override;
};

/// Being one is what files a content in the modifier layer.
class ASlotModifier : public ASlotContent {
 public:
  ASlotModifier() : ASlotContent(ContentLayer::Modifier) {}
};

/// The picture of a coin that flies from a cell to the coin counter.
class ACoin final : public ASlotContent {};

// Each the same as a `dynamic_cast`, read from the content's layer.

inline ABlock* AsBlock(ASlotContent* content) {
  return content && content->Layer() == ContentLayer::Block ? static_cast<ABlock*>(content) : nullptr;
}
inline const ABlock* AsBlock(const ASlotContent* content) { return AsBlock(const_cast<ASlotContent*>(content)); }
inline ACover* AsCover(ASlotContent* content) {
  return content && content->Layer() == ContentLayer::Cover ? static_cast<ACover*>(content) : nullptr;
}
inline ASlotModifier* AsModifier(ASlotContent* content) {
  return content && content->Layer() == ContentLayer::Modifier ? static_cast<ASlotModifier*>(content) : nullptr;
}

}  // namespace ember
