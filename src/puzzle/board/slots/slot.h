/// One cell of the board: a node at the cell's place that holds up to one chip, one block and one cover, and any
/// number of modifiers, in that order from the top down to the modifiers under the chip. It knows its neighbour in
/// each of the eight directions, whether it is in play, where a chip may fall from it, and shows its background,
/// checker tile and border pieces.
///
/// A layer counts as present only while it holds a live object. A block or cover larger than one cell is referenced
/// from every cell it spans, but only the cell it was attached to is its own `GetSlot()`.
///
/// Moving a chip is writing it into the destination (`SetChip`), which unlinks it from where it was; blocks, covers
/// and modifiers come and go with `AttachContent` and `DetachContent`.
///
/// A hit (`Hit`) reaches the topmost layer: a cover shields everything under it, a chip is always hit layer by layer,
/// and modifiers only when nothing lies above them. The whole-board operations reach the board through
/// `RunTimeData::SharedInstance()`.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/hit_reason.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/slots/near_slot_map.h"
#include "puzzle/board/slots/slot_borders.h"
#include "puzzle/board/slots/slot_lift.h"

namespace ember {

class ABlock;
class AChip;
class ACover;
class ASlotContent;
class ASlotModifier;
class ContentAnimator;
class HitBox;
class SetSpriteColor;
class Slot;
class Teleport;

class Slot final : public ALiveContent, public IAnimated {
 public:
  /// Null: no restriction. Otherwise the only cells the player may touch during a dialogue step; empty: none.
  static inline RunLocal<std::optional<std::vector<Vec2i>>> interactive;
  /// While a dialogue step runs, the whole-board lift and restore do nothing.
  static inline RunLocal<bool> LockSlotManipulations{false};
  /// The skinned meshes of a lifted cell come this far towards the camera instead of changing layer.
  static constexpr float zOffsetForUpperSkinnedMeshRenderers = -4;

  Slot();

  NearSlotMap NearSlot;
  /// Directions across which a swap out of this cell is refused.
  std::vector<Side> BlockedForSwapSides;
  /// Directions into which a chip here may fall.
  std::vector<Side> FallingSides;
  /// How the last chip left this cell by falling.
  Side LastFallingSide = Side::Right;
  bool IsActiveSlot = true;
  bool IsPressed = false;
  bool IsBlockedByTutor = false;
  bool IsGenerator = false;
  /// Plain fields: writing them links nothing. See `SetBlock`, `AttachContent`.
  Ref<ABlock> Block;
  Ref<ACover> Cover;
  Vec2i Position{0, 0};
  std::vector<Ref<ASlotModifier>> Modifiers;
  /// A chip on its way into this cell; cleared whenever a chip is set.
  Ref<AChip> ExpectedChip;
  bool IsSelectedAsSmartTarget = false;
  Ref<Node> View;
  Ref<Node> ViewOverlay;
  SlotBorders Borders;

  // Layers.

  /// The live chip, or null.
  AChip* Chip() const { return _chip.Get(); }
  /// Moves `chip` here from wherever it was, or with null empties the chip layer.
  void SetChip(AChip* chip);
  /// As `SetChip`, in the board model only: the chip's node stays where it is. For trying a swap and taking it back
  /// within one call, which must leave nothing moved on screen.
  void SetChipInModel(AChip* chip);
  void SetBlock(ABlock* block);
  void SetCover(ACover* cover);
  /// Into the layer of its kind: chip, block, cover, otherwise modifier. Null or destroyed contents are ignored.
  void AttachContent(ASlotContent* content);
  /// Out of its layer; a chip left under a removed block or cover starts to fall when the cell lets it.
  void DetachContent(ASlotContent* content);
  /// References a content larger than one cell from the further cells it spans.
  void ProcessNonUnitSize(ASlotContent& content);
  /// Cover, block, chip, then the modifiers.
  std::vector<ASlotContent*> GetContentInLayersOrder() const;
  /// The topmost of cover, block and chip, or null; modifiers never count.
  ASlotContent* CurrentContent() const;
  bool IsBlockedByContent() const;
  /// Whether a chip here can fall.
  bool Gravity() const;
  /// The colour of the topmost coloured of cover, block and chip; `Unknown` when none is.
  ItemColor Color() const;
  bool HasTreasureBlocker() const;
  bool CheckModifier(const std::function<bool(const ASlotModifier&)>& condition) const;
  /// Recolours the block when there is one, else the chip; only for colours that `ItemColorUtils::IsColored`.
  void Repaint(ItemColor color);

  // Position and neighbours.

  int X() const { return Position.x; }
  int Y() const { return Position.y; }
  Slot* operator[](Side side) const { return NearSlot.Get(side); }
  bool IsActiveNear(Side side) const;
  /// Links the neighbours in all cells, in play or not, both ways.
  void RecacheNear();
  /// Puts the cell into play or out of it, linking or unlinking its neighbours both ways.
  void ChangeActive(bool state, bool withInit);
  void ApplyBorders();

  void AddStandartFalling();
  void TryAddFallingSide(Side side);

  // Teleports, modifiers that register themselves at both of their ends.

  /// Null forgets it.
  void AddTeleport(Teleport* teleport);
  /// The teleport of which this cell is the entry or the exit, or null.
  Teleport* GetTeleport() const;
  /// Asks the teleport to send the entry's chip on; false without a teleport.
  bool TryTeleportChip();
  /// The cell's teleport is carrying a chip.
  bool IsTeleporting() const;
  /// The cell is the entry of a teleport that leads to another cell.
  bool IsPortalEntry() const;
  /// The exit of the teleport this cell is the entry of, or null.
  Slot* GetTeleportTarget() const;

  // Hits and touch feedback.

  /// Hits the topmost layer once and returns its score; 0 for an inactive cell.
  int Hit(HitReason reason, bool ignoreLayers);
  /// As `Hit`, and shows the score at the cell in the colour the cell has afterwards.
  void HitAndScore(HitReason reason, bool ignoreLayers);
  void HitAndScore() { HitAndScore(HitReason::Unknown, false); }
  void OnPress();
  void OnUnpress();
  void Select();
  void UnSelect();
  void Highlight();
  void Unlight();
  void EnableView(bool val);
  std::vector<std::string> GetAnimationNames() const override;
  static bool IsInteractive(const Slot& slot);

  // Lifting a cell above the dimming overlay of tutorials and boosters.

  /// A second lift before the restore does nothing.
  void SetUpperLayer();
  void SetDefaultLayer();
  static void UpperAllSlots();
  static void DefaultAllSlots();

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnAdditionalValidate() override;

 private:
  static std::vector<Slot*> LiveSlots();
  void PlaceChip(AChip* chip, bool movesNode);
  static bool DialogueHoldsInterface();
  void ShowScore(Vec3 position, int score, ItemColor color);
  void TintHighlight(ItemColor color);
  /// The chip, block and cover, any of them missing.
  std::array<ASlotContent*, 3> Layers();
  /// Links the neighbours in play both ways and shows the cell's contents and modifiers.
  void EnterPlay(bool withInit);
  /// Hides the cell's contents and modifiers and unlinks its neighbours both ways.
  void LeavePlay();

  Ref<ContentAnimator> _animator;
  Ref<HitBox> _collider;
  Ref<Node> _disabledSprite;
  Ref<Node> _selectSprite;
  Ref<SetSpriteColor> _highlight;
  Ref<AChip> _chip;
  Ref<Teleport> _teleport;
  SlotLift _lift;
};

}  // namespace ember
