/*
 * Keeps what a cell's two wall parts show in step with their layer counts, and locks the edges on
 * which they stand. Refresh, run whenever the view is enabled, puts each standing part in its
 * resting state and locks its side through the slot map. For a hit, DecreaseWall takes off a
 * layer, PlayTransition sounds it and stores the count, and Hit picks the animation from that
 * stored count, so the count must be set before Hit runs.
 */
#include "puzzle/board/contents/wall_view.h"

#include <algorithm>

#include "engine/animation/clips/state_animator.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/wall.h"

namespace ember {
namespace {

constexpr std::string_view kLayerDownSound = "LayerDown";

/// The entry for `count`, clamped into the list.
const std::string* EntryFor(const std::vector<std::string>& states, int count) {
  // std::clamp needs an upper bound that is not below the lower one, and an empty list would make
  // it -1. With three entries, a count of 5 gives entry 2 and a count of -1 gives entry 0.
  if (states.empty()) return nullptr;
  return &states[static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(states.size()) - 1))];
}

}  // namespace

void WallView::SideDesc::Hit() {
  StateAnimator* animator = Animator.Get();
  if (!animator) return;
  if (const std::string* state = EntryFor(HitStates, Layer)) {
    animator->Play(*state);
  } else {
    animator->SetTrigger(Trigger);
  }
}

void WallView::SideDesc::SetInstant(int layer) {
  Layer = layer;
  const std::string* state = EntryFor(LayerStates, layer);
  if (StateAnimator* animator = Animator.Get(); animator && state) animator->Play(*state);
}

void WallView::SideDesc::Describe(Fields& fields) {
  fields("Animator", Animator);
  fields("Trigger", Trigger);
  fields("LayerStates", LayerStates);
  fields("HitStates", HitStates);
  fields("Layer", Layer);
}

void WallView::Refresh() {
  const ember::Slot* slot = Slot.Get();
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const SlotManager* slots = hub ? hub->SlotManager.get() : nullptr;
  if (Vertical && Vertical->Layer > 0) {
    Vertical->SetInstant(Vertical->Layer);
    if (slot && slots) Wall::Lock(slots->AllActive, slot->Position, Side::Left);
  }
  if (Horizontal && Horizontal->Layer > 0) {
    Horizontal->SetInstant(Horizontal->Layer);
    if (slot && slots) Wall::Lock(slots->AllActive, slot->Position, Side::Bottom);
  }
}

void WallView::DecreaseWall(bool isVertical) {
  std::optional<SideDesc>& part = isVertical ? Vertical : Horizontal;
  if (!part) return;
  --part->Layer;
  PlayTransition(isVertical, part->Layer);
}

void WallView::PlayTransition(bool isVertical, int layer) {
  if (layer < 0) return;
  if (ContentSound* sound = Sound.Get()) sound->Play(kLayerDownSound);
  // Going from 2 layers to 1 sounds and plays the hit state of 1; going from 1 to 0 sounds but
  // plays no hit.
  if (layer == 0) return;
  std::optional<SideDesc>& part = isVertical ? Vertical : Horizontal;
  if (!part) return;
  part->Layer = layer;
  part->Hit();
}

void WallView::OnStart() { GetNode().SetLocalScale(Vec3(1, 1, 1)); }

void WallView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Sound", Sound);
  fields("Horizontal", Horizontal);
  fields("Vertical", Vertical);
  fields("Slot", Slot);
}

}  // namespace ember
