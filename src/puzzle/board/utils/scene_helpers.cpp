/*
 * Components that describe their settings as fields and act on their own node. `ObjectTag` shares
 * one table from tag to nodes, in order of registration: a node enters it once built in a scene,
 * or through `Initialize`, and leaves it when the component is destroyed, and the getters read
 * that table instead of the scene. The other two apply their settings when they start.
 */
#include "puzzle/board/utils/scene_helpers.h"

#include <algorithm>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/particles/ribbons.h"
#include "engine/engine.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr float kSmallestScale = 0.1f;

}  // namespace

void ObjectTag::Initialize() {
  for (Node* root : Scenes().Active().Roots()) {
    for (ObjectTag* tagged : root->GetAllInChildren<ObjectTag>(Among::All)) tagged->Add();
  }
}

// `_tag` keeps the key the node was registered under, so a later change of `tag` does not send
// `Remove` to the wrong list. Once set, it also stops a second call from listing the node twice.
void ObjectTag::Add() {
  if (!_tag.empty()) return;
  _tag = tag;
  if (_tag.empty()) return;
  (*Objects)[_tag].emplace_back(GetNode());
}

void ObjectTag::OnBuilt() {
  // Once the scene has been read, before anything looks a tag up; a template is in no scene and stays out.
  if (GetNode().GetScene() && _tag.empty()) Add();
}

void ObjectTag::Remove() {
  if (_tag.empty()) return;
  const auto found = Objects->find(_tag);
  if (found == Objects->end()) return;
  std::erase_if(found->second, [this](const Ref<Node>& node) { return node.Get() == &GetNode(); });
}

std::vector<Node*> ObjectTag::Get(std::string_view tag) {
  std::vector<Node*> nodes;
  const auto found = Objects->find(tag);
  if (found == Objects->end()) return nodes;
  for (const Ref<Node>& node : found->second) {
    // Nodes that no longer live are passed over, so a known tag can still give an empty list.
    if (Node* live = node.Get()) nodes.push_back(live);
  }
  return nodes;
}

Node* ObjectTag::GetFirst(std::string_view tag) {
  const std::vector<Node*> nodes = Get(tag);
  return nodes.empty() ? nullptr : nodes.front();
}

Node* ObjectTag::GetRandom(std::string_view tag) { return M3Random::RandomElement(Get(tag)); }

void ObjectTag::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("tag", tag);
}

void ReScaleTarget::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("xBaseResolution", xBaseResolution);
  fields("yBaseResolution", yBaseResolution);
}

// Compares the two aspects: for a 1920 by 1080 design, a 1440 by 1080 screen gives 1.333 / 1.778 =
// 0.75. Both heights are divisors, so one of zero or less leaves the scale as it was.
void ReScaleTarget::OnStart() {
  const Vec2i screen = CurrentPlatform().GetDisplay().Size();
  if (screen.y <= 0 || yBaseResolution <= 0) return;
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  const float scale = std::clamp(aspect / (xBaseResolution / yBaseResolution), kSmallestScale, 1.0f);
  GetNode().SetLocalScale(Vec3(scale, scale, 0));
}

void SortingLayerAndOrder::Describe(Fields& fields) {
  fields("layerID", layerID);
  fields("order", order);
}

// Reads `type` and `sorting` on each call, so a change made after the start takes effect with
// another call. A node without a picture of the chosen kind is left alone.
void SetSortingLayer::Refresh() {
  Drawable* picture = nullptr;
  switch (type) {
    case SortingLayerType::Mesh:
      picture = GetNode().Get<MeshRenderer>();
      break;
    case SortingLayerType::Particle:
      picture = GetNode().Get<ParticleEmitter>();
      break;
    case SortingLayerType::Trail:
      picture = GetNode().Get<TrailRibbon>();
      break;
    case SortingLayerType::Sprite:
      picture = GetNode().Get<SpriteRenderer>();
      break;
  }
  if (!picture) return;
  picture->sortingLayer = sorting.layerID;
  picture->sortingOrder = sorting.order;
}

void SetSortingLayer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("type", type);
  fields("sorting", sorting);
}

}  // namespace ember
