#include "puzzle/board/contents/chip.h"

#include "engine/scene/node.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {

void AChip::SetFalling(bool falling) {
  // TODO(#5): the fall step.
  _falling = falling;
}

Vec3 AChip::LocalPosition() const { return GetNode().LocalPosition(); }
void AChip::SetLocalPosition(Vec3 position) { GetNode().SetLocalPosition(position); }

void AChip::OnFall() {}
void AChip::OnLand() {}
void AChip::Flashing() {}
void AChip::StopFlashing() {}
void AChip::DialogueShowhandler(bool isShow) {
  if (isShow) StopFlashing();
}
void AChip::BoosterFlashing() {}
void AChip::BoosterStopFlashing() {}

void AChip::ParentRemove() {
  ember::Slot* slot = GetSlot();
  if (slot && slot->Chip() == this) slot->SetChip(nullptr);
}

std::vector<std::string> AChip::GetAnimationNames() const { return ASlotContent::GetAnimationNames(); }

void AChip::OnCreate() {
  const ProjectSettings& settings = Project::Settings();
  _firstFallTime = settings.ChipFirstFallTime;
  _mainFallTime = settings.ChipMainFallTime;
  ASlotContent::OnCreate();
}

void AChip::OnKill() {
  _targetedBy.clear();
  ParentRemove();
  SetFalling(false);
  ASlotContent::OnKill();
}

void AChip::OnDestroy() {}

void AChip::Land(bool /*wasFirstStep*/) {}

void ChipUtils::Explode(ember::SlotManager& /*slotManager*/, Vec2 /*center*/, float /*radius*/, float /*force*/) {
  // TODO(#5): the push.
}

}  // namespace ember
