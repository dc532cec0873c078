#include "puzzle/features/mechanics/path_view.h"

#include <cmath>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

/// A mark fades in over this share of its way at the cell's back edge, and out over the same at its front edge.
constexpr float kFadeShare = 0.25f;

}  // namespace

void PathView::LockBridge(Node& carrier) {
  Node* bridge = _bridge.Get();
  if (!bridge || _lockedBridge) return;
  _bridgeParent = bridge->Parent();
  _lockedBridge = true;
  bridge->SetParent(&carrier, Keep::WorldPlace);
}

void PathView::UnLockBridge() {
  Node* bridge = _bridge.Get();
  if (!bridge || !_lockedBridge) return;
  _lockedBridge = false;
  Node* parent = _bridgeParent.Get();
  bridge->SetParent(parent ? parent : &GetNode(), Keep::WorldPlace);
  bridge->SetLocalPosition(Vec3(0, 0, 0));
}

void PathView::Scroll(float offset) {
  const auto count = static_cast<float>(_marks.size());
  for (std::size_t index = 0; index < _marks.size(); ++index) {
    SpriteRenderer* mark = _marks[index].Get();
    if (!mark) continue;
    float phase = std::fmod(static_cast<float>(index) / count - offset, 1.0f);
    if (phase < 0) phase += 1;
    Vec3 place = mark->GetNode().LocalPosition();
    place.y = phase - 0.5f;
    mark->GetNode().SetLocalPosition(place);
    mark->color.a = std::min(1.0f, std::min(phase, 1 - phase) / kFadeShare);
  }
}

void PathView::OnUpdate() {
  // The plate stays upright however the belt is turned.
  if (Node* bridge = _bridge.Get(); bridge && !_lockedBridge) bridge->SetLocalAngle(-GetNode().LocalAngle());
}

void PathView::OnKill() {
  UnLockBridge();
  GetNode().SetLocalAngle(0);
  ASlotModifier::OnKill();
}

void PathView::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("_bridge", _bridge);
  fields("_marks", _marks);
}

}  // namespace ember
