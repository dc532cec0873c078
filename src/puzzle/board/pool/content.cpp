#include "puzzle/board/pool/content.h"

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/runtime_content_manager.h"

namespace ember {

void Content::Item::Describe(Fields& fields) {
  fields("item", item);
  fields("path", path);
}

void Content::PrePoolObjects::Describe(Fields& fields) {
  fields("amount", amount);
  fields("prefab", prefab);
}

void Content::Initialize() {
  // TODO(#5): drop the missing templates.
  _content.clear();
  for (const Item& item : AllItems) {
    if (item.item) _content.emplace(item.item.Name(), &item.item.Root());
  }
  _initialized = true;
}

void Content::FillPool() {
  // TODO(#5): make the pool in advance.
}

Node& Content::CreateNewCopy(const Node& prefab) { return prefab.Instantiate(); }

Node& Content::InjectionInstantiate(const Node& prefab, bool /*ignorePool*/) { return CreateNewCopy(prefab); }

Node* Content::GetItem(std::string_view key, bool ignorePool) {
  const Node* prefab = GetPrefab(key);
  if (!prefab) {
    EngineLog::Error("Can't find an item with name: " + std::string(key));
    return nullptr;
  }
  return &InjectionInstantiate(*prefab, ignorePool);
}

const Node* Content::GetPrefab(std::string_view key) {
  if (!_initialized) Initialize();
  const auto found = _content.find(key);
  return found == _content.end() ? nullptr : found->second;
}

void Content::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("AllItems", AllItems);
  fields("Categories", Categories);
  fields("initPool", initPool);
}

void Content::OnCreate() { Initialize(); }

std::vector<const Node*> Content::Prefabs() {
  if (!_initialized) Initialize();
  std::vector<const Node*> prefabs;
  for (const Item& item : AllItems) {
    if (item.item) prefabs.push_back(&item.item.Root());
  }
  return prefabs;
}

const Node* Content::TemplateOf(const Node& reference) {
  const ALiveContent* content = reference.Get<ALiveContent>();
  if (content && content->Original) return content->Original.Get();
  return &reference;
}

void Content::Register(Node& instance, const Node& prefab) {
  instance.name = prefab.name;
  ALiveContent* content = instance.Get<ALiveContent>();
  if (!content) return;
  content->Original = const_cast<Node*>(&prefab);
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->Add(*content);
}

Node& Content::Nursery() { return GetNode(); }

}  // namespace ember
