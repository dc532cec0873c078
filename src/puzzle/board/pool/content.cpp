/*
 * Indexes the puzzle's templates by name and hands out instances of them, reusing free ones.
 * `Emit` resolves a template, takes an instance from the pool or copies a new one, and then
 * registers it as live. A new copy is made asleep under an inactive node and woken in a second
 * step, once its hub is set. The index is built on creation or at the first lookup, whichever
 * comes first.
 */
#include "puzzle/board/pool/content.h"

#include <algorithm>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "puzzle/board/pool/runtime_content_manager.h"

namespace ember {
namespace {

constexpr std::string_view kMatch3Scene = "Match3";

// A filled reference can still name a missing template. `Root` is called only to see whether it
// throws `MissingError`.
bool Exists(const TemplateRef<>& prefab) {
  if (!prefab) return false;
  try {
    static_cast<void>(prefab.Root());
    return true;
  } catch (const MissingError&) {
    return false;
  }
}

}  // namespace

void Content::Item::Describe(Fields& fields) {
  fields("item", item);
  fields("path", path);
}

void Content::PrePoolObjects::Describe(Fields& fields) {
  fields("amount", amount);
  fields("prefab", prefab);
}

void Content::Initialize() {
  // Has to come first, because the loop below calls `Root` on every remaining item.
  std::erase_if(AllItems, [](const Item& item) { return !Exists(item.item); });
  _content.clear();
  // `emplace` keeps the first entry of a name. A later template with the same name is not found by
  // name, though `GetPrefabList` still visits it.
  for (const Item& item : AllItems) _content.emplace(item.item.Root().name, &item.item.Root());
  _initialized = true;
}

void Content::FillPool() {
  // From here on, whatever the level makes without a parent belongs to the puzzle's scene.
  if (Scene* match3 = Scenes().Find(kMatch3Scene)) Scenes().SetActive(*match3);
  for (const PrePoolObjects& entry : initPool) {
    if (!entry.prefab) continue;
    const Node& prefab = entry.prefab.Root();
    std::vector<Pooled>& pool = _cachedContent[prefab.name];
    // Another level played in the same scene finds those its predecessor left unused.
    const auto asleep =
        std::ranges::count_if(pool, [](const Pooled& pooled) { return pooled.isAsleep && pooled.node.Get(); });
    // Only the shortfall is made: with an `amount` of 5 and 2 still asleep, the count starts at 2
    // and three copies follow.
    for (auto made = asleep; made < entry.amount; ++made) {
      Node& copy = MakeAsleep(prefab);
      ALiveContent* content = copy.Get<ALiveContent>();
      if (!content) {
        EngineLog::Error(prefab.name + " cannot be pooled: it has no ALiveContent");
        copy.Destroy();
        // Further copies of this template would lack the content as well, so the entry is given
        // up.
        break;
      }
      content->FreeInPool = true;
      pool.push_back({copy, content, true});
    }
  }
}

Node& Content::MakeAsleep(const Node& prefab) {
  // Under an inactive node, so that its puzzle objects have their hub before they wake.
  Node& copy = prefab.Instantiate(&Nursery());
  for (Match3Root* root : copy.GetAllInChildren<Match3Root>(Among::All)) root->RunTimeData = RunTimeData;
  return copy;
}

void Content::Wake(Node& copy) { copy.SetParent(nullptr, Keep::LocalPlace); }

Node& Content::CreateNewCopy(const Node& prefab) {
  Node& copy = MakeAsleep(prefab);
  Wake(copy);
  return copy;
}

Node& Content::InjectionInstantiate(const Node& prefab, bool ignorePool) {
  if (ignorePool) return CreateNewCopy(prefab);
  std::vector<Pooled>& pool = _cachedContent[prefab.name];
  // The scan runs in the order of making, so the oldest free instance goes out first. Entries
  // whose node was destroyed stay in the list and are passed over.
  for (Pooled& pooled : pool) {
    Node* instance = pooled.node.Get();
    ALiveContent* content = instance ? pooled.content.Get() : nullptr;
    if (!content || !content->FreeInPool) continue;
    // Marked as taken before it wakes, so that a request made during the waking cannot get the
    // same instance.
    content->FreeInPool = false;
    if (pooled.isAsleep) {
      // Set before `Wake`, and `pooled` is not touched afterwards: waking may request the same
      // template and grow the vector, which would invalidate the reference.
      pooled.isAsleep = false;
      Wake(*instance);
    } else {
      // An instance that has been used before is told about its reuse while its node is not yet
      // switched on.
      content->OnTakenFromPool();
      instance->SetActive(true);
    }
    return *instance;
  }
  Node& copy = CreateNewCopy(prefab);
  // A copy without `ALiveContent` is listed with an empty content, which the scan above never
  // hands out again.
  pool.push_back({copy, copy.Get<ALiveContent>()});
  return copy;
}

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
  if (!_initialized) Initialize();
  // Reached without an `Original`, which `Register` sets on instances, so a template is recognised
  // by its name being in the index.
  if (_content.contains(reference.name)) return &reference;
  throw MissingError(
      "This is a wrong reference. Use only original references from Content manager or instances which was created "
      "by original reference.");
}

void Content::Register(Node& instance, const Node& prefab) {
  // `TemplateOf` and the registry's `IsMadeFrom` compare names, so an instance must carry exactly
  // its template's name.
  instance.name = prefab.name;
  ALiveContent* content = instance.Get<ALiveContent>();
  if (!content) return;
  content->Original = const_cast<Node*>(&prefab);
  // Comes after `Original` is set, because `Add` initialises the content at once.
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->Add(*content);
}

Node& Content::Nursery() {
  // Made at the first need, and again if the earlier node is gone. It is switched off before any
  // copy is put under it.
  if (!_nursery) {
    Node& nursery = Node::Create("PoolNursery", &GetNode());
    nursery.SetActive(false);
    _nursery = nursery;
  }
  return *_nursery;
}

}  // namespace ember
