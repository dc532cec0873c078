/*
 * Works out where a node stands in the whole picture from its line of ancestors. Each sorting
 * group on the way down from the root adds a level, and the node itself adds the last, so two
 * members of one group tie on the outer levels and are told apart further in. The stage, found by
 * climbing the same line, settles the camera depth, which is compared first.
 */
#include "engine/graphics/draw_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene_manager.h"

namespace ember {
namespace {

float CameraDepthOf(const Node& node) {
  const Stage stage = StageOf(node);
  if (stage.isOverlay) return std::numeric_limits<float>::infinity();
  if (stage.camera) return stage.camera->depth;
  float depth = -std::numeric_limits<float>::infinity();
  for (const OrthoCamera* camera : OrthoCamera::All()) {
    // With several such cameras the last in the list wins; with none the depth stays minus
    // infinity.
    if (!camera->isOffscreen && camera->Sees(node.layer)) depth = camera->depth;
  }
  return depth;
}

std::vector<const Node*> LineTo(const Node& node) {
  std::vector<const Node*> line;
  for (const Node* step = &node; step; step = step->Parent()) line.push_back(step);
  std::ranges::reverse(line);
  return line;
}

int SceneIndexOf(const Node& node) {
  const std::vector<Scene*> scenes = Scenes().Everywhere();
  return static_cast<int>(std::ranges::find(scenes, node.GetScene()) - scenes.begin());
}

}  // namespace

SortKey SortKey::Of(const Node& node, SortingLayer layer, int order, int bodyRank) {
  const float z = node.WorldMatrix()[3].z;
  // A NaN compares with nothing, not even itself, and would leave keys without an order.
  const float nearness = std::isnan(z) ? 0 : -z;
  // In one layer, a part of order 5 in a body of rank 2 gets 0, 2, 5: behind a loose drawable of
  // order 1, in front of one of order 0.
  return bodyRank == 0 ? SortKey{layer, order, 0, 0, nearness} : SortKey{layer, 0, bodyRank, order, nearness};
}

SortScope SortScope::Of(const Node& node) {
  SortScope scope;
  for (const PicturePart* part : node.GetAll<PicturePart>()) {
    if (part->IsRunning()) scope.Take(*part);
  }
  return scope;
}

void SortScope::Take(const PicturePart& part) {
  if (part.GetRole() == PicturePart::Role::Group) group = static_cast<const SortingGroup*>(&part);
  if (part.GetRole() == PicturePart::Role::Body) body = static_cast<const SortedBody*>(&part);
  // The first stage found stays, while a later group or body replaces an earlier one.
  if (part.GetRole() == PicturePart::Role::Drawable && !stage) stage = static_cast<const Drawable&>(part).OwnStage();
}

DrawOrder DrawOrder::Of(const Drawable& drawable) {
  return Of(drawable.GetNode(), drawable.sortingLayer, drawable.sortingOrder);
}

DrawOrder DrawOrder::Of(const Node& node, SortingLayer layer, int order) {
  DrawOrder result;
  result._cameraDepth = CameraDepthOf(node);
  std::vector<int> path{SceneIndexOf(node)};
  int bodyRank = 0;
  for (const Node* step : LineTo(node)) {
    path.push_back(step->SiblingIndex());
    const SortScope scope = SortScope::Of(*step);
    if (scope.body) bodyRank = scope.body->DepthRank();
    if (scope.group) {
      result._levels.push_back(
          {SortKey::Of(*step, scope.group->sortingLayer, scope.group->sortingOrder, bodyRank), path});
      // The rank has gone into the group's own key; inside, only bodies further down count.
      bodyRank = 0;
    }
  }
  result._levels.push_back({SortKey::Of(node, layer, order, bodyRank), std::move(path)});
  return result;
}

Stage StageOf(const Node& node) {
  for (const Node* step = &node; step; step = step->Parent()) {
    if (const std::optional<Stage> stage = SortScope::Of(*step).stage) return *stage;
  }
  return {};
}

}  // namespace ember
