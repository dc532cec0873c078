#include "puzzle/board/contents/wall_view.h"

#include <algorithm>

#include "engine/animation/clips/state_animator.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/slots/slot.h"

namespace ember {
namespace {

constexpr std::string_view kLayerDownSound = "LayerDown";

void AddOnce(std::vector<Side>& sides, Side side) {
  if (std::ranges::find(sides, side) == sides.end()) sides.push_back(side);
}

}  // namespace

void WallView::SideDesc::Hit() {
  if (StateAnimator* animator = Animator.Get()) animator->SetTrigger(Trigger);
}

void WallView::SideDesc::SetInstant(int layer) {
  Layer = layer;
  if (LayerStates.empty()) return;
  const std::size_t index = layer >= 1 ? std::min(static_cast<std::size_t>(layer - 1), LayerStates.size() - 1) : 0;
  if (StateAnimator* animator = Animator.Get()) animator->Play(LayerStates[index]);
}

void WallView::SideDesc::Describe(Fields& fields) {
  fields("Animator", Animator);
  fields("Trigger", Trigger);
  fields("LayerStates", LayerStates);
  fields("Layer", Layer);
}

void WallView::Refresh() {
  if (Vertical && Vertical->Layer > 0) {
    Vertical->SetInstant(Vertical->Layer);
    LockSwapsAcross(Side::Left);
  }
  if (Horizontal && Horizontal->Layer >= 1) {
    Horizontal->SetInstant(Horizontal->Layer);
    LockSwapsAcross(Side::Bottom);
  }
}

void WallView::LockSwapsAcross(Side side) {
  // TODO(#8): `Wall::Lock`, once the wall extension exists; this is what it does.
  ember::Slot* slot = Slot.Get();
  if (!slot || !slot->IsActiveSlot) return;
  ember::Slot* neighbour = (*slot)[side];
  if (!neighbour || !neighbour->IsActiveSlot) return;
  AddOnce(slot->BlockedForSwapSides, side);
  AddOnce(neighbour->BlockedForSwapSides, SideExtension::OppositeSide(side));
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
