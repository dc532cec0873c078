#include "puzzle/board/slots/slot.h"

#include <stdexcept>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"

namespace ember {

// The neighbours.

std::size_t NearSlotMap::Index(Side side) {
  const int index = static_cast<int>(side) + 1;
  if (index < 0 || index > 8) throw std::out_of_range("side: " + std::to_string(static_cast<int>(side)));
  return static_cast<std::size_t>(index);
}

Slot* NearSlotMap::Get(Side side) const {
  const int index = static_cast<int>(side) + 1;
  if (index < 0 || index > 8) return nullptr;
  return _slots[static_cast<std::size_t>(index)].Get();
}

void NearSlotMap::Set(Side side, Slot* slot) {
  const std::size_t index = Index(side);
  _slots[index] = slot;
  _has[index] = true;
}

void NearSlotMap::Add(Side side, Slot* slot) {
  if (Has(side)) throw std::invalid_argument("the neighbour is there already");
  Set(side, slot);
}

void NearSlotMap::Clear() {
  _slots = {};
  _has.reset();
}

// The borders.

void SlotBorders::Apply(bool, bool, bool, bool, bool, bool, bool, bool) {
  // TODO(#5): show the pieces.
}

void SlotBorders::Reset() {}

void SlotBorders::Describe(Fields& fields) {
  fields("leftSide", leftSide);
  fields("rightSide", rightSide);
  fields("topSide", topSide);
  fields("bottomSide", bottomSide);
  fields("leftTop_inObject", leftTop_inObject);
  fields("rightTop_inObject", rightTop_inObject);
  fields("rightBottom_inObject", rightBottom_inObject);
  fields("leftBottom_inObject", leftBottom_inObject);
  fields("leftTopObject", leftTopObject);
  fields("rightTopObject", rightTopObject);
  fields("rightBottomObject", rightBottomObject);
  fields("leftBottomObject", leftBottomObject);
}

// The cell.

Slot::Slot() = default;

AChip* Slot::Chip() const { return _chip.Get(); }

void Slot::SetChip(AChip* chip) { _chip = chip; }
void Slot::SetBlock(ABlock* block) { Block = block; }
void Slot::SetCover(ACover* cover) { Cover = cover; }
void Slot::AttachContent(ASlotContent*) {}
void Slot::DetachContent(ASlotContent*) {}
void Slot::ProcessNonUnitSize(ASlotContent&) {}
std::vector<ASlotContent*> Slot::GetContentInLayersOrder() const { return {}; }
ASlotContent* Slot::CurrentContent() const { return nullptr; }
bool Slot::IsBlockedByContent() const { return Block || Cover; }
bool Slot::Gravity() const { return true; }
ItemColor Slot::Color() const { return ItemColor::Unknown; }
bool Slot::HasTreasureBlocker() const { return false; }
bool Slot::CheckModifier(const std::function<bool(const ASlotModifier&)>&) const { return false; }
void Slot::Repaint(ItemColor) {}
bool Slot::IsActiveNear(Side side) const {
  const Slot* near = NearSlot.Get(side);
  return near && near->IsActiveSlot;
}
void Slot::RecacheNear() {}
void Slot::ChangeActive(bool state, bool) { IsActiveSlot = state; }
void Slot::ApplyBorders() {}
void Slot::AddStandartFalling() {}
void Slot::TryAddFallingSide(Side side) {
  if (std::ranges::find(FallingSides, side) == FallingSides.end()) FallingSides.push_back(side);
}
void Slot::AddTeleport(ASlotModifier* teleport) { _teleport = teleport; }
bool Slot::TryTeleportChip() { return false; }
bool Slot::IsTeleporting() const { return false; }
bool Slot::IsPortalEntry() const { return false; }
Slot* Slot::GetTeleportTarget() const { return nullptr; }
int Slot::Hit(HitReason, bool) { return 0; }
void Slot::HitAndScore(HitReason reason, bool ignoreLayers) { Hit(reason, ignoreLayers); }
void Slot::OnPress() {}
void Slot::OnUnpress() {}
void Slot::Select() {}
void Slot::UnSelect() {}
void Slot::Highlight() {}
void Slot::Unlight() {}
void Slot::EnableView(bool) {}
std::vector<std::string> Slot::GetAnimationNames() const { return {"Highlight", "Unlight"}; }
bool Slot::IsInteractive(const Slot&) { return true; }
void Slot::SetUpperLayer() {}
void Slot::SetDefaultLayer() {}
void Slot::UpperAllSlots() {}
void Slot::DefaultAllSlots() {}
void Slot::Initialize() {}

void Slot::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("View", View);
  fields("ViewOverlay", ViewOverlay);
  fields("Borders", Borders);
  fields("_disabledSprite", _disabledSprite);
  fields("_selectSprite", _selectSprite);
}

void Slot::OnCreate() { ALiveContent::OnCreate(); }
void Slot::OnAdditionalValidate() {}

}  // namespace ember
