/*
 * Passes every hit of the pet on to its way, which does the walking, and keeps the figure's facing
 * and clips. `SetView` has to come before a hit can move anything: with no way bound, `Hit` just
 * notes the reason. `OnKill` undoes both the binding and the mirroring, so a later `SetView`
 * starts afresh.
 */
#include "puzzle/features/mechanics/pet.h"

#include "engine/animation/clips/clip_player.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/mechanics/moving_way_view.h"

namespace ember {

void Pet::SetView(MovingWayView& view) {
  _view = view;
  _hitOnNearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
}

int Pet::Hit(HitReason reason, bool /*ignoreLayers*/) {
  SetHitReason(reason);
  if (MovingWayView* view = _view.Get()) view->Analyze();
  return 0;
}

void Pet::FaceTowards(const Slot& from, const Slot& next) {
  Node* figure = Figure.Get();
  if (!figure) return;
  const bool facesLeft = figure->LocalScale().x < 0;
  // A step up or down counts as facing right: from (3, 2) to (3, 1) a figure with scale.x -1 is
  // turned back to 1.
  const bool goesLeft = next.Y() == from.Y() && next.X() < from.X();
  if (goesLeft != facesLeft) SwapDirection();
}

void Pet::SwapDirection() {
  Node* figure = Figure.Get();
  if (!figure) return;
  Vec3 scale = figure->LocalScale();
  scale.x = -scale.x;
  figure->SetLocalScale(scale);
}

void Pet::PlayRun() {
  if (ClipPlayer* clips = Clips.Get()) clips->Play(runAnimation, false);
}

void Pet::PlayIdle() {
  if (ClipPlayer* clips = Clips.Get()) clips->Play(idleLoopAnimation, true);
}

void Pet::OnStart() {
  ABlock::OnStart();
  PlayIdle();
}

void Pet::OnDisable() {
  // A pet disabled in mid-step would otherwise go on holding gravity.
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->RemoveContentFromGravityLocker(*this);
  ABlock::OnDisable();
}

void Pet::OnKill() {
  if (_hitOnNearMatchBeh) _hitOnNearMatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  _hitOnNearMatchBeh.reset();
  _nearRiddleBeh.reset();
  _view = nullptr;
  if (Node* figure = Figure.Get()) {
    Vec3 scale = figure->LocalScale();
    // Undoes the mirroring alone: (-2, 2, 1) becomes (2, 2, 1), so the size stays.
    if (scale.x < 0) figure->SetLocalScale({-scale.x, scale.y, scale.z});
  }
  ABlock::OnKill();
}

void Pet::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("runAnimation", runAnimation);
  fields("idleLoopAnimation", idleLoopAnimation);
  fields("Figure", Figure);
  fields("Clips", Clips);
}

}  // namespace ember
