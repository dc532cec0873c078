/*
 * Turns a value in a range into the anchors or image fill of a bar, and a pointer position back
 * into a value. Both ways go through the share of the range: `Follow` ends in `SetValue`, which
 * redraws before it raises `changed`. A field that is written directly, the limits included, is
 * noticed in the late update when the share differs from the one last shown.
 */
#include "engine/widgets/controls/ui_slider.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_image.h"

namespace ember {
namespace {

void AnchorAcross(Node& node, float from, float to) {
  node.SetAnchors({{from, node.Anchors().min.y}, {to, node.Anchors().max.y}});
}

}  // namespace

UiSlider::UiSlider() {
  greysOut = false;
  squash = 0;
}

void UiSlider::SetValue(float newValue) {
  newValue = std::max(minValue, std::min(newValue, maxValue));
  if (newValue == value) return;
  value = newValue;
  ShowValue();
  changed.Raise(value);
}

void UiSlider::Describe(Fields& fields) {
  UiControl::Describe(fields);
  fields("value", value);
  fields("minValue", minValue);
  fields("maxValue", maxValue);
  fields("fill", fill);
  fields("handle", handle);
}

void UiSlider::OnLateUpdate() {
  if (Share() != _shownShare) ShowValue();
}

void UiSlider::ShowValue() {
  _shownShare = Share();
  if (handle) AnchorAcross(*handle, _shownShare, _shownShare);
  if (!fill) return;
  if (UiImage* image = fill->Get<UiImage>(); image && image->fill != ImageFill::Whole) {
    image->fillAmount = _shownShare;
  } else {
    AnchorAcross(*fill, 0, _shownShare);
  }
}

void UiSlider::Follow(const PointerEvent& event) {
  if (!WantsDrag() || !handle->Parent()) return;
  const Node& track = *handle->Parent();
  const float share =
      InverseLerp(track.LocalRect().min.x, track.LocalRect().max.x, ScreenToLocal(track, event.position).x);
  // With a range of 10 to 20, the middle of the track gives a share of 0.5 and so the value 15.
  SetValue(Lerp(minValue, maxValue, share));
}

}  // namespace ember
