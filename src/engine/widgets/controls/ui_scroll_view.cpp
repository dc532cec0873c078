/*
 * Moves the content by its anchored position, in one of three motions. A drag places it straight
 * from the finger, while the late update measures its speed once a tick. Letting go turns the drag
 * into a glide that spends this speed, and at rest the content is held within its ends. The ends
 * are worked out afresh at each step, so a change of size counts at once.
 */
#include "engine/widgets/controls/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"

namespace ember {
namespace {

// Shares for one tick.
constexpr float kGlideKept = 0.955f;
constexpr float kGlideKeptBeyondEnd = 0.6f;
constexpr float kSpringBack = 0.2f;
constexpr float kVelocityFollowing = 0.35f;

constexpr float kRestingSpeed = 8;
constexpr float kRestingGap = 0.25f;
/// How much of the finger's first step beyond an end the content follows.
constexpr float kRubber = 0.5f;
/// The content's way for each unit that a pinch spreads.
constexpr float kPinchGain = 2;

Vec2 Inside(const Rect& travel, Vec2 position) { return glm::clamp(position, travel.min, travel.max); }

/// Follows `pull` less and less, and never as far as `limit`.
Vec2 Stretch(Vec2 pull, Vec2 limit) { return pull * kRubber / (1.0f + glm::abs(pull) * kRubber / limit); }

}  // namespace

// Needs content that has a parent. The ends of x are swapped because the left edge shows at the
// largest x, but the upper edge at the smallest y.
Vec2 UiScrollView::NormalizedPosition() const {
  const Rect travel = Travel();
  const Vec2 position = content->AnchoredPosition();
  return {InverseLerp(travel.max.x, travel.min.x, position.x), InverseLerp(travel.min.y, travel.max.y, position.y)};
}

void UiScrollView::SetNormalizedPosition(Vec2 position) {
  Stop();
  content->SetAnchoredPosition(Travel().At({1 - Clamp01(position.x), Clamp01(position.y)}));
}

void UiScrollView::OnDragBegin(const PointerEvent& event) {
  if (!HasContent()) return;
  Stop();
  _motion = Motion::Dragged;
  _lastPosition = content->AnchoredPosition();
  // Measured from where the finger was before this event's step, so that the step is not lost.
  _grip = _lastPosition - ScreenToLocal(Viewport(), event.position - event.delta);
}

void UiScrollView::OnDrag(const PointerEvent& event) {
  if (_motion != Motion::Dragged || !HasContent()) return;
  const Vec2 wanted = ScreenToLocal(Viewport(), event.position) + _grip;
  const Vec2 allowed = Inside(Travel(), wanted);
  const Vec2 pull = (wanted - allowed) * Vec2(horizontal, vertical);
  // In a view 400 high the limit is 200, and a pull of 100 beyond the end moves the content by 40.
  // The floor of 1 keeps a view without size from dividing by zero.
  content->SetAnchoredPosition(allowed + Stretch(pull, glm::max(Viewport().Size() / 2.0f, 1.0f)));
}

void UiScrollView::OnDragEnd(const PointerEvent&) {
  // A drag that Stop has cut short must not glide.
  if (_motion == Motion::Dragged) _motion = Motion::Gliding;
}

void UiScrollView::OnPinch(float spread) {
  if (!HasContent()) return;
  Stop();
  const float way = (ScreenToLocal(Viewport(), {spread, 0}) - ScreenToLocal(Viewport(), {0, 0})).x * kPinchGain;
  const Vec2 step = vertical ? Vec2(0, -way) : Vec2(way, 0);
  content->SetAnchoredPosition(Inside(Travel(), content->AnchoredPosition() + step));
}

void UiScrollView::Describe(Fields& fields) {
  Widget::Describe(fields);
  fields("content", content);
  fields("horizontal", horizontal);
  fields("vertical", vertical);
  fields("thumb", thumb);
}

void UiScrollView::OnLateUpdate() {
  if (!HasContent()) return;
  const Vec2 position = content->AnchoredPosition();
  switch (_motion) {
    case Motion::Resting:
      content->SetAnchoredPosition(Inside(Travel(), position));
      break;
    case Motion::Dragged:
      // A finger that holds still before it lets go wears the speed down: 1000 becomes 650 after
      // one tick.
      _velocity = Lerp(_velocity, (position - _lastPosition) / GameTime::RealDelta(), kVelocityFollowing);
      _lastPosition = position;
      break;
    case Motion::Gliding:
      Glide();
      break;
  }
  if (thumb) ShowThumb();
}

Rect UiScrollView::Travel() const {
  const Vec2 position = content->AnchoredPosition();
  const Rect& view = Viewport().LocalRect();
  const Vec2 size = glm::max(content->Size(), view.Size());
  // The position at which the lower left corners meet.
  const Vec2 highest = position - Vec2(content->LocalPosition()) + view.min + size * content->Pivot();
  // Content 1000 high in a view of 400 has 600 of travel. Smaller content counts as large as the
  // view, which leaves a single position.
  Rect travel{highest - (size - view.Size()), highest};
  if (!horizontal) travel.min.x = travel.max.x = position.x;
  if (!vertical) travel.min.y = travel.max.y = position.y;
  return travel;
}

void UiScrollView::Glide() {
  const Vec2 position = content->AnchoredPosition() + _velocity * GameTime::RealDelta();
  // Exactly 0 within the ends, where clamping changes nothing. At 10 beyond an end, a fifth of the
  // gap is taken back and 8 remain.
  const Vec2 gap = Inside(Travel(), position) - position;
  for (const int axis : {0, 1}) _velocity[axis] *= gap[axis] == 0 ? kGlideKept : kGlideKeptBeyondEnd;
  content->SetAnchoredPosition(position + gap * kSpringBack);
  if (glm::length(_velocity) < kRestingSpeed && glm::length(gap) < kRestingGap) Stop();
}

void UiScrollView::Stop() {
  _motion = Motion::Resting;
  _velocity = {0, 0};
}

void UiScrollView::ShowThumb() {
  const int axis = vertical ? 1 : 0;
  const float viewSize = Viewport().Size()[axis];
  const float contentSize = content->Size()[axis];
  thumb->SetActive(contentSize > viewSize);
  if (contentSize <= viewSize) return;

  const float seen = viewSize / contentSize;
  const float progress = NormalizedPosition()[axis];
  Rect anchors = thumb->Anchors();
  // Anchors count upwards but progress downwards: with 400 of 1000 seen, the thumb spans 0.6 to 1
  // at the top and 0 to 0.4 at the bottom.
  anchors.min[axis] = (1 - seen) * (vertical ? 1 - progress : progress);
  anchors.max[axis] = anchors.min[axis] + seen;
  thumb->SetAnchors(anchors);
}

}  // namespace ember
