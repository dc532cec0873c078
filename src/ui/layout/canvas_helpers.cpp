/*
 * Orders, anchors and limits nodes on a canvas through small behaviours that mostly work alone.
 * The exception is SortingLayoutController, which reads the Layer of the SortingLayoutComponent on
 * its children and sorts them again when their number changes.
 */
#include "ui/layout/canvas_helpers.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr int kUnmarkedLayer = 5000;

// A child without a mark counts as layer 5000, so it is sorted ahead of lower layers and drawn
// behind them.
int LayerOf(const Node* child) {
  const SortingLayoutComponent* mark = child->Get<SortingLayoutComponent>();
  return mark ? mark->Layer : kUnmarkedLayer;
}

}  // namespace

void CanvasSetLayer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("sortingLayerName", sortingLayerName);
}

void CanvasSetLayer::OnEnable() { GetNode().Require<Canvas>().sortingLayer = sortingLayerName; }

void SortingLayoutComponent::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Layer", Layer);
}

void SortingLayoutController::SortChildren() {
  std::vector<Node*> children = GetNode().Children();
  // Moving each child to the end in sorted order leaves them all in that order: layers 1, 3 and
  // none become none, 3, 1. The stable sort keeps equal layers as they stood.
  std::ranges::stable_sort(children, std::greater(), LayerOf);
  for (Node* child : children) child->SetAsLastSibling();
  // Only the number is remembered, so a Layer changed later needs a direct call to SortChildren.
  _count = GetNode().ChildCount();
}

void SortingLayoutController::OnUpdate() {
  if (_count != GetNode().ChildCount()) SortChildren();
}

void SetCanvasBounds::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("panel", panel);
}

void SetCanvasBounds::OnCreate() {
  const Display& display = CurrentPlatform().GetDisplay();
  const Vec2 screen(display.Size());
  const Rect area = display.SafeArea();
  // Anchors are shares of the screen: an area starting at 100 on a height of 2000 gives 0.05. A
  // screen without size is skipped, as it would divide by zero.
  if (screen.x > 0 && screen.y > 0) panel->SetAnchors({area.min / screen, area.max / screen});
}

void RectSizeLimiter::Describe(Fields& fields) {
  LayoutController::Describe(fields);
  fields("rectTransform", rectTransform);
  fields("maxSize", maxSize);
}

void RectSizeLimiter::ArrangeSelf(Axis axis) {
  if (maxSize[axis] > 0 && Limited().Size()[axis] > maxSize[axis]) SetSizeAlong(Limited(), axis, maxSize[axis]);
}

}  // namespace ember
