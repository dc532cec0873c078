/// The catalogue of every template the puzzle makes objects from (cells, chips, blocks, goals, extensions, effects,
/// the rule), and their pool. A killed object is deactivated and marked free, and the next request for the same
/// template reuses it; `Emit` is the one way to create a board object.
///
///     AChip* chip = Content().Emit<AChip>(Content().GetPrefab("SimpleChip"));
///
/// Instances carry their template's name and `Original`, and get the catalogue's hub before they wake.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/utils/tree_folder.h"

namespace ember {

/// Marks a field that names a catalogue template carrying `targetType`; only the authoring checks read it.
struct ContentSelector {
  std::string targetType;
};

class Content final : public Match3Root {
 public:
  struct Item {
    TemplateRef<> item;
    /// The authoring folder; "" for a new item.
    std::string path;
    void Describe(Fields& fields);
  };
  struct PrePoolObjects {
    int amount = 0;
    TemplateRef<> prefab;
    void Describe(Fields& fields);
  };

  /// As authored.
  std::vector<Item> AllItems;
  /// The authoring tool's folders; not used in play.
  std::vector<TreeFolder> Categories;
  /// What `FillPool` makes in advance.
  std::vector<PrePoolObjects> initPool;

  /// Drops the missing templates and indexes the rest by name.
  void Initialize();
  bool IsInitialized() const { return _initialized; }
  /// Makes the instances of `initPool` in advance, free and still asleep in the nursery: a hand-out of one wakes it
  /// and places it exactly as it would a new copy, so that making them early changes nothing but when the copying is
  /// paid for.
  void FillPool();

  /// A new copy whose puzzle objects all get this catalogue's hub. It wakes inactive.
  Node& CreateNewCopy(const Node& prefab);
  /// A free pooled instance of the template, or a new one; with `ignorePool` always a new one, never pooled.
  Node& InjectionInstantiate(const Node& prefab, bool ignorePool);
  /// The named template's instance, or null with an error in the log.
  Node* GetItem(std::string_view key, bool ignorePool = false);
  template <class T>
  T* GetItem(std::string_view key) {
    Node* item = GetItem(key, false);
    return item ? item->Get<T>() : nullptr;
  }

  /// The named template, or null.
  const Node* GetPrefab(std::string_view key);
  template <class T>
  T* GetPrefab(std::string_view key) {
    const Node* prefab = GetPrefab(key);
    return prefab ? prefab->Get<T>() : nullptr;
  }
  /// The templates' `T`s in catalogue order, those that satisfy `condition` when one is given.
  template <class T>
  std::vector<T*> GetPrefabList(const std::function<bool(const T&)>& condition = {}) {
    std::vector<T*> found;
    for (const Node* prefab : Prefabs()) {
      T* item = prefab->Get<T>();
      if (item && (!condition || condition(*item))) found.push_back(item);
    }
    return found;
  }
  template <class T>
  T* GetPrefab(const std::function<bool(const T&)>& condition) {
    const std::vector<T*> found = GetPrefabList<T>(condition);
    return found.empty() ? nullptr : found.front();
  }

  /// An instance of the template of `reference`: a catalogue template, or an instance made from one (its
  /// `Original`). Without a reference, the first template that carries a `T`. Registered as live, and so
  /// initialised. Null when there is no template; a reference from elsewhere throws.
  template <class T>
  T* Emit(const Node* reference = nullptr, bool ignorePool = false) {
    const Node* prefab = reference ? TemplateOf(*reference) : FirstPrefabWith<T>();
    if (!prefab) return nullptr;
    Node& instance = InjectionInstantiate(*prefab, ignorePool);
    T* content = instance.Get<T>();
    if (content) Register(instance, *prefab);
    return content;
  }
  template <class T>
  T* Emit(const ALiveContent& reference, bool ignorePool = false) {
    return Emit<T>(&reference.GetNode(), ignorePool);
  }
  template <class T>
  T* Emit(std::string_view name, bool ignorePool = false) {
    const Node* prefab = GetPrefab(name);
    return prefab ? Emit<T>(prefab, ignorePool) : nullptr;
  }

  void Describe(Fields& fields) override;

 protected:
  /// Builds the catalogue; the hub comes from the scene.
  void OnCreate() override;

 private:
  std::vector<const Node*> Prefabs();
  template <class T>
  const Node* FirstPrefabWith() {
    for (const Node* prefab : Prefabs()) {
      if (prefab->Get<T>()) return prefab;
    }
    return nullptr;
  }
  /// The template to copy for `reference`; throws for a reference that is no template and no instance of one.
  const Node* TemplateOf(const Node& reference);
  /// Names the instance after its template, links it and adds it to the live-content registry.
  void Register(Node& instance, const Node& prefab);
  Node& Nursery();
  /// The first half of a new copy: made asleep in the nursery, its puzzle objects given the hub.
  Node& MakeAsleep(const Node& prefab);
  /// The second half: out of the nursery, a root of the scene, and awake if its template is active.
  static void Wake(Node& copy);

  std::map<std::string, const Node*, std::less<>> _content;
  /// An instance that the pool made, with its content, found once when it was made rather than on every look for a
  /// free one.
  struct Pooled {
    Ref<Node> node;
    Ref<ALiveContent> content;
    /// Made in advance and not yet handed out: it has never woken, and its first hand-out is that of a new copy.
    bool isAsleep = false;
  };
  /// Every instance the pool made, by template name, in the order they were made.
  std::map<std::string, std::vector<Pooled>, std::less<>> _cachedContent;
  Ref<Node> _nursery;
  bool _initialized = false;
};

}  // namespace ember
