#include "engine/graphics/draw_queue.h"

#include <algorithm>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_manager.h"

namespace ember {

void DrawQueue::Gather() {
  _groupCount = 0;
  _items.clear();
  const int outermost = OpenGroup(kNoGroup);
  for (const Scene* scene : Scenes().Everywhere()) {
    for (const Node* root : scene->Roots()) Visit(*root, {.group = outermost});
  }
  Flatten(outermost);
}

std::vector<const SpriteMask*> DrawQueue::MasksOf(const Item& item) const {
  std::vector<const SpriteMask*> masks;
  if (item.drawable->masking == Masking::None) return masks;
  for (int group = item.group; group != kNoGroup; group = _groups[group].parent) {
    for (const SpriteMask* mask : _groups[group].masks) {
      if (mask->Reaches(*item.drawable)) masks.push_back(mask);
    }
  }
  return masks;
}

void DrawQueue::Visit(const Node& node, Inherited inherited) {
  if (!node.IsActive()) return;
  TakeParts(node, inherited);
  for (int child = 0; child < node.ChildCount(); ++child) Visit(node.Child(child), inherited);
}

void DrawQueue::TakeParts(const Node& node, Inherited& inherited) {
  SortScope scope;
  _partsOfNode.clear();
  for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
    if (!behaviour->IsPicturePart() || !behaviour->IsRunning()) continue;
    const auto* part = static_cast<const PicturePart*>(behaviour.get());
    scope.Take(*part);
    _partsOfNode.push_back(part);
  }

  if (scope.stage) inherited.stage = *scope.stage;
  if (scope.body) inherited.bodyRank = scope.body->DepthRank();
  if (scope.group) {
    const int group = OpenGroup(inherited.group);
    const SortKey key = SortKey::Of(node, scope.group->sortingLayer, scope.group->sortingOrder, inherited.bodyRank);
    _groups[inherited.group].members.push_back({key, {.group = group}});
    inherited.group = group;
    inherited.bodyRank = 0;
  }

  Group& group = _groups[inherited.group];
  for (const PicturePart* part : _partsOfNode) {
    if (part->GetRole() == PicturePart::Role::Mask) group.masks.push_back(static_cast<const SpriteMask*>(part));
    if (part->GetRole() != PicturePart::Role::Drawable) continue;
    const auto* drawable = static_cast<const Drawable*>(part);
    group.members.push_back({SortKey::Of(node, drawable->sortingLayer, drawable->sortingOrder, inherited.bodyRank),
                             {drawable, inherited.stage, inherited.group}});
  }
}

int DrawQueue::OpenGroup(int parent) {
  if (_groupCount == std::ssize(_groups)) _groups.emplace_back();
  Group& group = _groups[_groupCount];
  group.parent = parent;
  group.members.clear();
  group.masks.clear();
  return _groupCount++;
}

void DrawQueue::Flatten(int group) {
  std::vector<Member>& members = _groups[group].members;
  // Most groups come in order already, as their members were made: a stable sort would still take a buffer for each.
  if (!std::ranges::is_sorted(members, {}, &Member::key)) std::ranges::stable_sort(members, {}, &Member::key);
  for (const Member& member : members) {
    if (member.item.drawable) {
      _items.push_back(member.item);
    } else {
      Flatten(member.item.group);
    }
  }
}

}  // namespace ember
