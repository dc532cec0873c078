#include "engine/widgets/controls/ui_control.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"

namespace ember {
namespace {

constexpr float kStiffness = 900;
/// Firm on the way down, and loose enough to bounce on the way back.
constexpr float kPressDamping = 36;
constexpr float kReleaseDamping = 16;
constexpr float kRestingDepth = 0.005f;
/// It loses less width than height, like something soft.
constexpr Vec3 kSquashShape{0.6f, 1.2f, 0};

}  // namespace

bool UiControl::IsUsable() const {
  if (!interactable || !IsRunning()) return false;
  for (const Node* node = &GetNode(); node; node = node->Parent()) {
    const CanvasGroup* group = node->Get<CanvasGroup>();
    if (group && group->IsRunning() && !group->interactable) return false;
  }
  return true;
}

void UiControl::OnPointerDown(const PointerEvent&) {
  _isPressed = IsUsable();
  if (_isPressed) SetWantsPhase(TickPhase::Clips, true);
}

void UiControl::OnPointerUp(const PointerEvent&) { _isPressed = false; }

void UiControl::Restyle(UiLook& look) const {
  look.isGrey |= greysOut && !interactable;
  if (_depth == 0 || squash == 0) return;
  const Vec3 center = GetNode().ToWorld({GetNode().LocalRect().Center(), 0});
  const Mat4 squashed = glm::scale(glm::translate(look.distortion, center), 1.0f - kSquashShape * squash * _depth);
  look.distortion = glm::translate(squashed, -center);
}

void UiControl::Describe(Fields& fields) {
  Widget::Describe(fields);
  fields("interactable", interactable);
  fields("greysOut", greysOut);
  fields("squash", squash);
}

void UiControl::OnDisable() {
  _isPressed = false;
  _depth = _depthSpeed = 0;
}

void UiControl::OnAnimate() {
  if (!_isPressed && _depth == 0) {
    // At rest until the next press, and off the turns of the clips until then.
    SetWantsPhase(TickPhase::Clips, false);
    return;
  }
  const float step = GameTime::RealDelta();
  const float pull = ((_isPressed ? 1.0f : 0.0f) - _depth) * kStiffness;
  _depthSpeed += (pull - _depthSpeed * (_isPressed ? kPressDamping : kReleaseDamping)) * step;
  _depth += _depthSpeed * step;
  if (!_isPressed && std::abs(_depth) + std::abs(_depthSpeed * step) < kRestingDepth) _depth = _depthSpeed = 0;
}

}  // namespace ember
