#include "puzzle/features/mechanics/dough_animation_events.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"

namespace ember {

void DoughAnimationEvents::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields.Action("OnShowSprite", this, &DoughAnimationEvents::OnShowSprite);
}

void DoughAnimationEvents::OnShowSprite(float /*v*/) {
  AChip* target = KillTarget.Get();
  KillTarget = nullptr;
  if (!target || target->FreeInPool) return;
  // The cell hung the new dough below the chip, which must not take it along into the pool.
  Node& dough = GetNode();
  if (dough.Parent() == &target->GetNode()) dough.SetParent(target->GetNode().Parent(), Keep::WorldPlace);
  target->Kill();
}

}  // namespace ember
