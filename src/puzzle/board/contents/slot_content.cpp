#include "puzzle/board/contents/slot_content.h"

#include <fmt/format.h>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {

ember::Slot* ASlotContent::GetSlot() const { return _slot.Get(); }

void ASlotContent::SetSlot(ember::Slot* slot) {
  _slot = slot;
  if (slot) LastSlotPosition = slot->Position;
}

void ASlotContent::SetIsDestroying(bool isDestroying) {
  _isDestroying = isDestroying;
  ember::RuntimeContentManager* registry = RuntimeContentManager();
  if (!registry) return;
  if (isDestroying) {
    registry->AddDestroying(*this);
  } else {
    registry->RemoveDestroying(*this);
  }
}

bool ASlotContent::IsActiveContent() const {
  const ember::Slot* slot = GetSlot();
  return slot && slot->IsActiveSlot;
}

ember::Slot* ASlotContent::LastSlot() const {
  if (!LastSlotPosition || !RunTimeData) return nullptr;
  return SlotManager().AllActive.Get(*LastSlotPosition);
}

std::string ASlotContent::IdOnTheField() const {
  const ember::Slot* slot = GetSlot();
  const Vec2i position = slot ? slot->Position : Vec2i(0, 0);
  return fmt::format("{}({}, {})", GetNode().name, position.x, position.y);
}

void ASlotContent::Setup(ember::Slot& slot, Vec2i rectSize) {
  GetNode().SetParent(&slot.GetNode());
  GetNode().SetLocalPosition(Vec3(0, 0, 0));
  GetNode().SetLocalScale(Vec3(1, 1, 1));
  SetSlot(&slot);
  SetRectangularSize(rectSize);
  slot.AttachContent(this);
}

int ASlotContent::Hit(ember::HitReason /*reason*/, bool /*ignoreLayers*/) {
  // TODO(#5): layers and destruction.
  return 0;
}

void ASlotContent::Destroy() {
  // TODO(#5): the ordered destroy stages.
}

void ASlotContent::OnPress() {}
void ASlotContent::OnUnpress() {}
void ASlotContent::Hide() { GetNode().SetActive(false); }
void ASlotContent::Show() { GetNode().SetActive(true); }

void ASlotContent::Repaint(ASlotContent& /*content*/, ItemColor /*color*/) {
  // TODO(#5): recolour.
}

std::vector<Vec2i> ASlotContent::GetPositions() const {
  std::vector<Vec2i> positions;
  if (const ember::Slot* slot = GetSlot()) positions.push_back(slot->Position);
  positions.insert(positions.end(), _rectangularPositions.begin(), _rectangularPositions.end());
  return positions;
}

std::vector<std::string> ASlotContent::GetAnimationNames() const { return {}; }
std::vector<std::string> ASlotContent::GetSoundNames() const { return {}; }

void ASlotContent::Initialize() { ALiveContent::Initialize(); }

void ASlotContent::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("NativeAnimator", NativeAnimator);
  fields("Animator", Animator);
  fields("Sound", Sound);
  fields("ShortName", ShortName);
  fields("DeathEffect", DeathEffect);
  fields("TreasureBlocker", TreasureBlocker);
  fields("CanBeMatched", CanBeMatched);
}

void ASlotContent::OnAdditionalValidate() {}

void ASlotContent::OnKill() { ALiveContent::OnKill(); }

Routine ASlotContent::DestroyRoutine() { co_return; }
Routine ASlotContent::StartDestroy() { co_return; }
Routine ASlotContent::PrepareDestroyEffect() { co_return; }
void ASlotContent::EndDestroying() {}
void ASlotContent::DestroyInactive() {}
void ASlotContent::ShowDeathEffect() {}

}  // namespace ember
