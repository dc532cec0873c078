#include "engine/graphics/draw_queue.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>

#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_manager.h"

namespace ember {

void DrawQueue::Gather() {
  _groupCount = 0;
  _items.clear();
  // A camera made since may stand where one of the last picture did, and cameras change what they see.
  _seer = nullptr;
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

bool DrawQueue::Sees(const OrthoCamera& camera, const Item& item) const {
  if (_seer != &camera || _seen.size() != _layers.size()) {
    _seer = &camera;
    _seen.clear();
    for (const std::string& layer : _layers) _seen.push_back(camera.Sees(layer) ? 1 : 0);
  }
  return _seen[item.layer] != 0;
}

std::uint32_t DrawQueue::LayerOf(const Node& node) {
  // Nodes of one layer mostly come together.
  if (!_layers.empty() && _layers[_lastLayer] == node.layer) return _lastLayer;
  const auto found = std::ranges::find(_layers, node.layer);
  _lastLayer = static_cast<std::uint32_t>(found - _layers.begin());
  if (found == _layers.end()) _layers.push_back(node.layer);
  return _lastLayer;
}

void DrawQueue::Visit(const Node& node, Inherited inherited) {
  if (!node.IsActive()) return;
  // Most nodes have no picture parts, and looking at each behaviour for one would cost a load of it.
  if (node.PicturePartCount() != 0) TakeParts(node, inherited);
  for (int child = 0; child < node.ChildCount(); ++child) Visit(node.Child(child), inherited);
}

void DrawQueue::TakeParts(const Node& node, Inherited& inherited) {
  SortScope scope;
  _partsOfNode.clear();
  const auto take = [&](const Behaviour& behaviour) {
    const auto* part = static_cast<const PicturePart*>(&behaviour);
    if (!part->IsRunning()) return;
    scope.Take(*part);
    _partsOfNode.push_back(part);
  };
  const std::vector<std::unique_ptr<Behaviour>>& behaviours = node.Behaviours();
  std::uint32_t slots = node.PicturePartSlots();
  if (std::popcount(slots) == node.PicturePartCount()) {
    for (; slots != 0; slots &= slots - 1) {
      take(*behaviours[static_cast<std::size_t>(std::countr_zero(slots))]);
    }
  } else {
    int partsLeft = node.PicturePartCount();
    for (const std::unique_ptr<Behaviour>& behaviour : behaviours) {
      if (!behaviour->IsPicturePart()) continue;
      take(*behaviour);
      if (--partsLeft == 0) break;
    }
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
  std::optional<std::uint32_t> layer;
  for (const PicturePart* part : _partsOfNode) {
    if (part->GetRole() == PicturePart::Role::Mask) group.masks.push_back(static_cast<const SpriteMask*>(part));
    if (part->GetRole() != PicturePart::Role::Drawable) continue;
    const auto* drawable = static_cast<const Drawable*>(part);
    if (!layer) layer = LayerOf(node);
    group.members.push_back({SortKey::Of(node, drawable->sortingLayer, drawable->sortingOrder, inherited.bodyRank),
                             {drawable, inherited.stage, inherited.group, *layer, drawable->WorldBounds()}});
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
  const auto take = [this](const Member& member) {
    if (member.item.drawable) {
      _items.push_back(member.item);
    } else {
      Flatten(member.item.group);
    }
  };
  Group& flattened = _groups[group];
  // Most groups come in order already, as their members were made.
  if (std::ranges::is_sorted(flattened.members, {}, &Member::key)) {
    for (const Member& member : flattened.members) take(member);
    return;
  }
  Order(flattened);
  for (const std::uint32_t place : flattened.order) take(flattened.members[place]);
}

// A stable sort puts members of equal keys in the order they came in: sorting by the key and then the place gives the
// same order with any sort. The order of the last picture is nearly right, as few members move between pictures, so an
// insertion sort from there is quick; one that has too much to move gives way to a full sort.
void DrawQueue::Order(Group& group) {
  const std::vector<Member>& members = group.members;
  std::vector<std::uint32_t>& order = group.order;
  const auto isBefore = [&](std::uint32_t a, std::uint32_t b) {
    const SortKey& first = members[a].key;
    const SortKey& second = members[b].key;
    if (first < second) return true;
    return !(second < first) && a < b;
  };
  if (order.size() != members.size()) {
    order.resize(members.size());
    std::iota(order.begin(), order.end(), 0);
  }
  constexpr std::size_t kMovesPerMember = 4;
  std::size_t movesLeft = kMovesPerMember * order.size();
  for (std::size_t index = 1; index < order.size(); ++index) {
    const std::uint32_t place = order[index];
    std::size_t to = index;
    for (; to > 0 && isBefore(place, order[to - 1]) && movesLeft > 0; --to, --movesLeft) order[to] = order[to - 1];
    order[to] = place;
    if (movesLeft == 0) {
      std::ranges::sort(order, isBefore);
      return;
    }
  }
}

}  // namespace ember
