/*
 * Holds one cell of the board: its layers of cover, block, chip and modifiers, its links to
 * neighbours, its teleport, and its touch and lift state. Contents come in through the setters or
 * `AttachContent` and leave through the setters or `DetachContent`, and chip changes are noted in
 * `BoardChanges` for gravity. Questions and hits go from the top layer down, and a layer that
 * answers usually hides those below it. `RecacheNear` links cells whether or not they are in play,
 * while `ChangeActive` adds and cuts links as a cell enters or leaves play. Neighbour links are
 * written from both ends, so a change here also writes to the cells around.
 */
#include "puzzle/board/slots/slot.h"

#include <algorithm>
#include <stdexcept>

#include "engine/graphics/hit_shape.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/features/mechanics/treasure_item_view.h"
#include "puzzle/ui/colors/color_choosers.h"
#include "puzzle/ui/colors/set_sprite_color.h"
#include "puzzle/ui/effects/effect_manager.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {
namespace {

constexpr std::string_view kHighlightClip = "Highlight";
constexpr std::string_view kUnlightClip = "Unlight";
constexpr float kScoreScale = 1;

}  // namespace

// Layers.

Slot::Slot() = default;

void Slot::SetChip(AChip* chip) { PlaceChip(chip, true); }

// The node stays under its old parent, with its old lift, until a later `SetChip` brings it over.
void Slot::SetChipInModel(AChip* chip) { PlaceChip(chip, false); }

void Slot::PlaceChip(AChip* chip, bool movesNode) {
  // Noted ahead of both branches, because emptying a cell can let chips move just as filling it
  // can.
  BoardChanges::NoteAt(this);
  if (!chip) {
    if (AChip* current = Chip()) current->SetSlot(nullptr);
    _chip = nullptr;
    return;
  }
  if (AChip* current = Chip()) current->SetSlot(nullptr);
  // Any arriving chip ends the wait, even one that was not expected; emptying the cell leaves
  // `ExpectedChip` alone.
  ExpectedChip = nullptr;
  _chip = chip;
  if (movesNode) {
    // The cell whose node holds the chip lowers it before this one lifts it: a swap has already taken the chip
    // out of the other cell's model.
    Node* holder = chip->GetNode().Parent();
    if (Slot* from = holder ? holder->Get<Slot>() : nullptr; from && from != this) from->_lift.Lower(chip->GetNode());
    chip->GetNode().SetParent(&GetNode());
    _lift.Take(chip->GetNode());
  }
  Slot* previous = chip->GetSlot();
  // The call on the old cell empties it and notes its change, so both ends of the move are named
  // for gravity.
  if (previous && previous != this) previous->PlaceChip(nullptr, movesNode);
  // This must come last: emptying the previous cell sets the chip's own slot to null.
  chip->SetSlot(this);
}

void Slot::SetBlock(ABlock* block) {
  if (ABlock* current = Block.Get()) current->SetSlot(nullptr);
  Block = block;
  if (!block) return;
  block->SetSlot(this);
  AChip* chip = Chip();
  // Over a chip the block hangs on the chip's node, so the two move as one; a cover always hangs
  // on the cell.
  block->GetNode().SetParent(chip ? &chip->GetNode() : &GetNode());
}

void Slot::SetCover(ACover* cover) {
  if (ACover* current = Cover.Get()) current->SetSlot(nullptr);
  Cover = cover;
  if (!cover) return;
  cover->SetSlot(this);
  cover->GetNode().SetParent(&GetNode());
}

// Contents already held are replaced without being told, unlike in the setters. A chip is only
// recorded, noted and lifted: its slot and parent stay as they are, while a block or a cover gets
// both here.
void Slot::AttachContent(ASlotContent* content) {
  if (!content || !content->IsAlive()) return;
  if (auto* chip = AsChip(content)) {
    _chip = chip;
    BoardChanges::NoteAt(this);
    _lift.Take(chip->GetNode());
  } else if (auto* block = AsBlock(content)) {
    Block = block;
    block->SetSlot(this);
    AChip* chip = Chip();
    block->GetNode().SetParent(chip ? &chip->GetNode() : &GetNode());
    ProcessNonUnitSize(*block);
  } else if (auto* cover = AsCover(content)) {
    Cover = cover;
    cover->SetSlot(this);
    cover->GetNode().SetParent(&GetNode());
    ProcessNonUnitSize(*cover);
  } else if (auto* modifier = AsModifier(content)) {
    // A modifier attached twice is held once, so that a hit does not reach it twice.
    if (std::ranges::none_of(Modifiers, [&](const Ref<ASlotModifier>& held) { return held.Get() == modifier; })) {
      Modifiers.emplace_back(*modifier);
    }
  }
}

void Slot::DetachContent(ASlotContent* content) {
  if (!content) return;
  const auto letChipFall = [this] {
    // Asked after the layer has gone, because another may remain: with the block removed under a
    // cover that cannot fall, the chip stays where it is.
    AChip* chip = Chip();
    if (chip && Gravity()) chip->SetFalling(true);
  };
  if (auto* chip = AsChip(content)) {
    // A late call for a chip that has already been replaced must not empty the cell of its
    // successor; the block and cover branches test the same.
    if (_chip.Get() != chip) return;
    _chip = nullptr;
    BoardChanges::NoteAt(this);
    // A chip that is destroyed goes back to its pool, to come out again elsewhere.
    _lift.Lower(chip->GetNode());
  } else if (auto* block = AsBlock(content)) {
    if (Block.Get() != block) return;
    // Emptied before `letChipFall`, whose `Gravity` would otherwise still ask the leaving block.
    // Other cells of a larger block hold pointers of their own, which this does not touch.
    Block = nullptr;
    letChipFall();
  } else if (auto* cover = AsCover(content)) {
    if (Cover.Get() != cover) return;
    Cover = nullptr;
    letChipFall();
  } else if (auto* modifier = AsModifier(content)) {
    std::erase_if(Modifiers, [&](const Ref<ASlotModifier>& held) { return held.Get() == modifier; });
  }
}

void Slot::ProcessNonUnitSize(ASlotContent& content) {
  const Vec2i size = content.RectangularSize();
  if (size == Vec2i(1, 1)) return;
  auto* block = AsBlock(&content);
  auto* cover = AsCover(&content);
  // The cells around receive this cell's own pointer, so the content has to be held here already;
  // `AttachContent` sets it just before the call.
  if (block && !Block) return;
  if (cover && !Cover) return;
  // The anchor is the rectangle's top row. A negative size runs the other way, and a zero size spans two lines: the
  // anchor's and its neighbour's.
  const int columnEnd = size.x > 0 ? Position.x + size.x - 1 : Position.x + size.x + 1;
  const int rowEnd = size.y > 0 ? Position.y - size.y + 1 : Position.y - size.y - 1;
  // From position (2, 5), size (3, 2) gives column end 4 and row end 4: columns 2 to 4, rows 5 and
  // 4, five cells besides the anchor. Size (-2, 1) gives column end 1, so columns 1 and 2.
  const int firstColumn = std::min(Position.x, columnEnd);
  const int lastColumn = std::max(Position.x, columnEnd);
  const int topRow = std::max(Position.y, rowEnd);
  const int bottomRow = std::min(Position.y, rowEnd);
  ember::SlotManager& slots = SlotManager();
  for (int x = firstColumn; x <= lastColumn; ++x) {
    for (int y = topRow; y >= bottomRow; --y) {
      const Vec2i position{x, y};
      if (position == Position) continue;
      Slot* other = slots.All.Get(position);
      // A position with no cell on the board is left out of the content's list as well; so is the
      // anchor, skipped above.
      if (!other) continue;
      // Replaces what the other cell held in this layer, without telling the former content.
      if (cover) other->Cover = Cover;
      if (block) other->Block = Block;
      content.AddRectangularPosition(position);
    }
  }
}

std::vector<ASlotContent*> Slot::GetContentInLayersOrder() const {
  std::vector<ASlotContent*> contents;
  if (ACover* cover = Cover.Get()) contents.push_back(cover);
  if (ABlock* block = Block.Get()) contents.push_back(block);
  if (AChip* chip = Chip()) contents.push_back(chip);
  for (const Ref<ASlotModifier>& modifier : Modifiers) {
    if (ASlotModifier* live = modifier.Get()) contents.push_back(live);
  }
  return contents;
}

// Modifiers do not count as content here: a cell that holds nothing else gives null.
ASlotContent* Slot::CurrentContent() const {
  if (ACover* cover = Cover.Get()) return cover;
  if (ABlock* block = Block.Get()) return block;
  return Chip();
}

bool Slot::IsBlockedByContent() const { return Block.Get() || Cover.Get(); }

// The top layer decides alone: under a cover that can fall, a block that cannot is never asked.
// With neither, the answer is true, whether or not there is a chip.
bool Slot::Gravity() const {
  if (const ACover* cover = Cover.Get()) return cover->CanFall();
  if (const ABlock* block = Block.Get()) return block->CanFall();
  return true;
}

ItemColor Slot::Color() const {
  for (const ASlotContent* content : {static_cast<ASlotContent*>(Cover.Get()), static_cast<ASlotContent*>(Block.Get()),
                                      static_cast<ASlotContent*>(Chip())}) {
    // A layer without a colour is looked through, so an uncoloured cover shows the block's colour,
    // or else the chip's.
    if (const IColored* colored = content ? content->Colored() : nullptr) return colored->Color();
  }
  return ItemColor::Unknown;
}

bool Slot::HasTreasureBlocker() const {
  return std::ranges::any_of(GetContentInLayersOrder(),
                             [](const ASlotContent* content) { return content->TreasureBlocker; });
}

bool Slot::CheckModifier(const std::function<bool(const ASlotModifier&)>& condition) const {
  return std::ranges::any_of(Modifiers, [&](const Ref<ASlotModifier>& modifier) {
    const ASlotModifier* live = modifier.Get();
    return live && condition(*live);
  });
}

void Slot::Repaint(ItemColor color) {
  if (!ItemColorUtils::IsColored(color)) return;
  if (ABlock* block = Block.Get()) {
    if (block->Colored()) ASlotContent::Repaint(*block, color);
    // A block shields the chip even if it has no colour of its own to change. A cover is neither
    // repainted nor in the way.
    return;
  }
  AChip* chip = Chip();
  if (chip && chip->Colored()) ASlotContent::Repaint(*chip, color);
}

// Position and neighbours.

bool Slot::IsActiveNear(Side side) const {
  // `Get` gives null both for a missing entry and for a stored null. Here they differ: a stored
  // null is the board's edge and answers false, while a missing entry means the links were never
  // made.
  if (!NearSlot.Has(side)) throw std::out_of_range("no neighbour entry for the side");
  const Slot* near = NearSlot.Get(side);
  return near && near->IsActiveSlot;
}

void Slot::RecacheNear() {
  NearSlot.Clear();
  ember::SlotManager& slots = SlotManager();
  for (const Side side : SideExtension::AllSides) {
    Slot* near = slots.All.Get(Position + SideExtension::ToVector2Int(side));
    // The neighbour's entry back to this cell is written too, so a cell added late is known from
    // both sides.
    if (near) near->NearSlot.Set(SideExtension::OppositeSide(side), this);
    // Null is stored as well, so that `IsActiveNear` answers false at the board's edge and does
    // not throw.
    NearSlot.Set(side, near);
  }
  NearSlot.Set(Side::Null, nullptr);
}

void Slot::ChangeActive(bool state, bool withInit) {
  if (Node* view = View.Get()) {
    view->SetActive(state);
    // The overlay makes a checkerboard: cell (2, 3) has the odd sum 5 and shows it, cell (2, 4)
    // has 6 and does not.
    if (Node* overlay = ViewOverlay.Get()) overlay->SetActive(state && (Position.x + Position.y) % 2 == 1);
  }
  IsActiveSlot = state;
  if (state) {
    EnterPlay(withInit);
  } else {
    LeavePlay();
  }
}

// Runs from the bottom layer up and has null for each empty one, so callers test every entry.
// Modifiers are missing because they are shown and hidden by calls of their own.
std::array<ASlotContent*, 3> Slot::Layers() { return {Chip(), Block.Get(), Cover.Get()}; }

void Slot::EnterPlay(bool withInit) {
  ember::SlotManager& slots = SlotManager();
  slots.AllActive.Set(Position, *this);
  for (const Side side : SideExtension::AllSides) {
    Slot* near = slots.All.Get(Position + SideExtension::ToVector2Int(side));
    // A neighbour that is out of play is not linked now; it writes both ends itself when it
    // enters.
    if (!near || !near->IsActiveSlot) continue;
    NearSlot.Set(side, near);
    near->NearSlot.Set(SideExtension::OppositeSide(side), this);
  }
  for (ASlotContent* content : Layers()) {
    if (!content) continue;
    content->GetNode().SetActive(true);
    if (withInit) content->Initialize();
  }
  for (const Ref<ASlotModifier>& modifier : Modifiers) {
    if (ASlotModifier* live = modifier.Get()) live->Show();
  }
}

void Slot::LeavePlay() {
  for (ASlotContent* content : Layers()) {
    if (content) content->GetNode().SetActive(false);
  }
  for (const Side side : SideExtension::AllSides) {
    // The neighbour is reached through this cell's entry, so its link back is cut before that
    // entry is emptied. Null is set instead of removing the entry, which keeps `IsActiveNear` from
    // throwing on either cell.
    if (Slot* near = NearSlot.Get(side)) near->NearSlot.Set(SideExtension::OppositeSide(side), nullptr);
    NearSlot.Set(side, nullptr);
  }
  // The cell stays in `All`, where its neighbours look for it, so it can come back into play
  // later.
  SlotManager().AllActive.Remove(Position);
  for (const Ref<ASlotModifier>& modifier : Modifiers) {
    if (ASlotModifier* live = modifier.Get()) live->Hide();
  }
}

void Slot::ApplyBorders() {
  if (!IsActiveSlot) return;
  // All eight entries must exist or `IsActiveNear` throws, so `RecacheNear` has to come first. The
  // result is a snapshot: when a neighbour's state changes, the borders need another call.
  Borders.Apply(IsActiveNear(Side::Left), IsActiveNear(Side::Right), IsActiveNear(Side::Top),
                IsActiveNear(Side::Bottom), IsActiveNear(Side::TopLeft), IsActiveNear(Side::BottomLeft),
                IsActiveNear(Side::TopRight), IsActiveNear(Side::BottomRight));
}

void Slot::AddStandartFalling() {
  TryAddFallingSide(Side::Bottom);
  TryAddFallingSide(Side::BottomLeft);
  TryAddFallingSide(Side::BottomRight);
}

void Slot::TryAddFallingSide(Side side) {
  // Adding a side again changes nothing and keeps the order of the list.
  if (std::ranges::find(FallingSides, side) == FallingSides.end()) FallingSides.push_back(side);
}

// Teleports.

void Slot::AddTeleport(Teleport* teleport) {
  _teleport = teleport;
  // No single cell is named, because a teleport ties this cell to its target as well.
  BoardChanges::Note();
}

Teleport* Slot::GetTeleport() const {
  Teleport* teleport = _teleport.Get();
  // A teleport put back into its pool still exists, so the pointer alone is not enough. The other
  // teleport questions go through here and treat such a one as absent.
  return teleport && !teleport->FreeInPool ? teleport : nullptr;
}

bool Slot::TryTeleportChip() {
  Teleport* teleport = GetTeleport();
  return teleport && teleport->TryTeleportChip();
}

bool Slot::IsTeleporting() const {
  const Teleport* teleport = GetTeleport();
  return teleport && teleport->IsTeleporting();
}

bool Slot::IsPortalEntry() const {
  const Teleport* teleport = GetTeleport();
  // A target that is the cell itself makes no entry, so `GetTeleportTarget` gives null for it.
  return teleport && teleport->target && teleport->target.Get() != this;
}

// `GetTeleport()` is not null here, since `IsPortalEntry` has just tested it.
Slot* Slot::GetTeleportTarget() const { return IsPortalEntry() ? GetTeleport()->target.Get() : nullptr; }

// Hits and touch feedback.

int Slot::Hit(HitReason reason, bool ignoreLayers) {
  if (!IsActiveSlot) return 0;
  // A cover takes the whole hit: nothing below it is touched, not even the pressed state.
  if (ACover* cover = Cover.Get()) return cover->Hit(reason, ignoreLayers);
  OnUnpress();
  if (ABlock* block = Block.Get()) return block->Hit(reason, ignoreLayers);
  // A chip always loses one layer at a time.
  if (AChip* chip = Chip()) return chip->Hit(reason, false);
  int score = 0;
  // Walks a copy, because a modifier that dies from its hit may leave through `DetachContent`,
  // which erases from `Modifiers`. Modifiers are reached only when the cell has no cover, block or
  // chip.
  for (const Ref<ASlotModifier>& modifier : std::vector(Modifiers)) {
    if (ASlotModifier* live = modifier.Get()) score += live->Hit(reason, ignoreLayers);
  }
  return score;
}

void Slot::HitAndScore(HitReason reason, bool ignoreLayers) {
  const Vec3 position = GetNode().Position();
  const int score = Hit(reason, ignoreLayers);
  ShowScore(position, score, Color());
}

void Slot::OnPress() {
  // The flag pairs the calls: repeated presses reach the content once, and a release without a
  // press does nothing.
  if (IsPressed) return;
  IsPressed = true;
  if (ASlotContent* content = CurrentContent()) content->OnPress();
}

void Slot::OnUnpress() {
  if (!IsPressed) return;
  IsPressed = false;
  // The content is looked up anew, so if it changed during the press, the release goes to what is
  // on top now.
  if (ASlotContent* content = CurrentContent()) content->OnUnpress();
}

void Slot::Select() {
  if (Node* sprite = _selectSprite.Get()) sprite->SetActive(true);
}

void Slot::UnSelect() {
  if (Node* sprite = _selectSprite.Get()) sprite->SetActive(false);
}

void Slot::EnableView(bool val) {
  // `val` switches the `_disabledSprite` node; the cell's `View` belongs to `ChangeActive`.
  if (Node* picture = _disabledSprite.Get()) picture->SetActive(val);
}

// These must stay the same names as `kHighlightClip` and `kUnlightClip`, which are the ones
// played.
std::vector<std::string> Slot::GetAnimationNames() const { return {"Highlight", "Unlight"}; }

bool Slot::IsInteractive(const Slot& slot) {
  // Without a list, the dialogue's flag decides for the whole board. An empty list admits no cell,
  // and a filled one just its positions: with only (3, 4) in it, that cell answers true whatever
  // the dialogue does.
  const std::optional<std::vector<Vec2i>>& cells = *interactive;
  if (!cells) return !DialogueHoldsInterface();
  return std::ranges::find(*cells, slot.Position) != cells->end();
}

void Slot::Highlight() {
  // For a colour that is not physical, the highlight plays with the tint it had before.
  if (ItemColorUtils::IsPhysicalColor(Color())) TintHighlight(Color());
  if (ContentAnimator* animator = _animator.Get()) animator->Play(kHighlightClip);
}

void Slot::Unlight() {
  if (ContentAnimator* animator = _animator.Get()) animator->Play(kUnlightClip);
}

// Lifting.

void Slot::SetUpperLayer() { _lift.Raise(GetNode(), Cover.Get()); }

void Slot::SetDefaultLayer() { _lift.Restore(); }

void Slot::UpperAllSlots() {
  if (*LockSlotManipulations) return;
  const std::optional<std::vector<Vec2i>>& cells = *interactive;
  // A filled list keeps the board from being lifted as a whole, while an empty one does not.
  // `DefaultAllSlots` has no such test, so cells lifted before a list was set can still be
  // lowered.
  if (cells && !cells->empty()) return;
  for (Slot* slot : LiveSlots()) slot->SetUpperLayer();
  TreasureItemView::LiftAll();
}

void Slot::DefaultAllSlots() {
  if (*LockSlotManipulations) return;
  for (Slot* slot : LiveSlots()) slot->SetDefaultLayer();
  TreasureItemView::LowerAll();
}

std::vector<Slot*> Slot::LiveSlots() {
  std::vector<Slot*> live;
  const ember::RunTimeData* hub = ember::RunTimeData::SharedInstance();
  // Without a hub there is no board to walk, and lifting or lowering all cells does nothing to
  // them.
  if (!hub) return live;
  for (const auto& [position, ref] : hub->SlotManager->All) {
    if (Slot* slot = ref.Get()) live.push_back(slot);
  }
  return live;
}

// Life.

void Slot::Initialize() {
  _animator = GetNode().Get<ContentAnimator>();
  // The touch area follows the project's `SlotOffset` and replaces the size stored with the scene.
  if (HitBox* collider = _collider.Get()) collider->size = Vec2(Project::Settings().SlotOffset);
}

void Slot::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("_animator", _animator);
  fields("_collider", _collider);
  fields("_disabledSprite", _disabledSprite);
  fields("_selectSprite", _selectSprite);
  fields("_highlight", _highlight);
  fields("View", View);
  fields("ViewOverlay", ViewOverlay);
  fields("Borders", Borders);
}

void Slot::OnCreate() {
  AddStandartFalling();
  ALiveContent::OnCreate();
}

void Slot::OnAdditionalValidate() {
  // Fills only references that the data left empty, whereas `Initialize` looks the animator up
  // again in any case.
  if (!_animator) _animator = GetNode().Get<ContentAnimator>();
  if (!_collider) _collider = GetNode().Get<HitBox>();
}

void Slot::ShowScore(Vec3 position, int score, ItemColor color) {
  // Where there is no hub or no effect manager, the score is just not shown; the hit itself has
  // already happened.
  if (RunTimeData && RunTimeData->EffectManager) EffectManager().ShowScore(position, score, color, kScoreScale);
}

void Slot::TintHighlight(ItemColor color) {
  if (SetSpriteColor* highlight = _highlight.Get()) highlight->SetColor(color, false);
}

bool Slot::DialogueHoldsInterface() { return *Dialogue::InteractiveGUI; }

}  // namespace ember
