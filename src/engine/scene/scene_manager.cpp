/*
 * Queues loads, unloads and destructions during the tick and carries them out in EndTick. The
 * requests run first, in the order asked for, and then DestroyDoomed ends the queued behaviours
 * and nodes, those queued by the requests' own hooks included. A removal runs the last hooks,
 * expires the handles and sweeps the routines before it frees the memory. Searches go through the
 * loaded scenes in order and the persistent one last.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/tree_builder.h"

namespace ember {
namespace {

constexpr std::string_view kSceneFolder = "scenes";

std::string ScenePath(std::string_view name) { return fmt::format("{}/{}.json", kSceneFolder, name); }

/// The scene's name as its file spells it.
std::string SpeltName(std::string_view name) {
  const std::string wanted = ScenePath(name);
  for (const std::string& path : BuiltInAssets().ListFiles(kSceneFolder)) {
    // The match ignores case, so the length is that of the name asked for: "mainmenu" against
    // "scenes/MainMenu.json" takes 8 characters from place 7, "MainMenu".
    if (EqualsIgnoringCase(path, wanted)) return path.substr(kSceneFolder.size() + 1, name.size());
  }
  throw MissingError(fmt::format("There is no scene \"{}\"", name));
}

// Depth first, each node before those below it. The parent itself is not tested, and an inactive
// child is passed over with all beneath it.
template <class Test>
Node* FirstActive(const Node& parent, const Test& test) {
  for (Node* child : parent.Children()) {
    if (!child->IsActive()) continue;
    if (Node* found = test(*child)) return found;
    if (Node* found = FirstActive(*child, test)) return found;
  }
  return nullptr;
}

template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& owners, const T& item) {
  const auto place = std::ranges::find(owners, &item, &std::unique_ptr<T>::get);
  std::unique_ptr<T> extracted = std::move(*place);
  owners.erase(place);
  return extracted;
}

/// The locals of a routine may point into its owner, so its frame goes first. Destroyed owners end their routines
/// without the scheduler's knowing.
void FreeRoutinesOfDestroyed() {
  auto& routines = Service<RoutineScheduler>();
  routines.NoteEnding();
  routines.Sweep();
}

}  // namespace

SceneManager& Scenes() { return Service<SceneManager>(); }

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("Persistent")) {
  _persistent->_holder->RefreshActivity();
}

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneChange> SceneManager::Load(std::string name, LoadMode mode) {
  return Enqueue([this, name = std::move(name), mode] { LoadNow(name, mode); });
}

std::shared_ptr<SceneChange> SceneManager::Unload(std::string name) {
  return Enqueue([this, name = std::move(name)] {
    Scene* scene = Find(name);
    if (!scene) throw MissingError(fmt::format("The scene \"{}\" is not loaded", name));
    UnloadNow(*scene);
  });
}

Scene* SceneManager::Find(std::string_view name) const {
  for (const std::unique_ptr<Scene>& scene : _scenes) {
    if (EqualsIgnoringCase(scene->Name(), name)) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
  std::vector<Scene*> loaded;
  loaded.reserve(_scenes.size());
  for (const std::unique_ptr<Scene>& scene : _scenes) loaded.push_back(scene.get());
  return loaded;
}

std::vector<Scene*> SceneManager::Everywhere() const {
  std::vector<Scene*> scenes = Loaded();
  scenes.push_back(_persistent.get());
  return scenes;
}

Scene& SceneManager::Active() const {
  if (_active) return *_active;
  return _scenes.empty() ? *_persistent : *_scenes.front();
}

Node* SceneManager::FindNode(std::string_view path) const {
  const auto follow = [path](const Node& from) {
    Node* found = from.Find(path);
    return found && found->IsActive() ? found : nullptr;
  };
  for (const Scene* scene : Everywhere()) {
    if (Node* found = follow(*scene->_holder)) return found;
    // A path without the leading "/" is tried from the roots first and then from each active node,
    // so "Panel/Coins" is found under "/UI" too. Both are done in one scene before the next.
    if (Node* found = path.starts_with('/') ? nullptr : FirstActive(*scene->_holder, follow)) return found;
  }
  return nullptr;
}

Node* SceneManager::FindWithTag(std::string_view tag) const {
  const auto tagged = [tag](Node& node) { return node.tag == tag ? &node : nullptr; };
  for (const Scene* scene : Everywhere()) {
    if (Node* found = FirstActive(*scene->_holder, tagged)) return found;
  }
  return nullptr;
}

std::shared_ptr<SceneChange> SceneManager::Enqueue(std::function<void()> perform) {
  return _requests.emplace_back(Request{std::move(perform), std::make_shared<SceneChange>()}).change;
}

void SceneManager::ReadAhead(std::string_view name) const {
  try {
    TreeBuilder::ReadAhead(BuiltInAssets(), ScenePath(SpeltName(name)));
  } catch (const EngineError&) {
    // Its load tells what is wrong.
  }
}

bool SceneManager::EndTick() {
  const bool hasWork = !_requests.empty() || !_doomedNodes.empty() || !_doomedBehaviours.empty();
  // The list is emptied before it is walked, so a request made by a hook here waits for the next
  // call.
  for (const Request& request : std::exchange(_requests, {})) {
    Guard("a scene change", request.perform);
    request.change->isDone = true;
    request.change->completed.Raise();
  }
  DestroyDoomed();
  return hasWork;
}

void SceneManager::LoadNow(const std::string& name, LoadMode mode) {
  auto loading = std::make_unique<Scene>(SpeltName(name));
  Scene& scene = *loading;
  // Built completely before anything is unloaded: if this throws, the loaded scenes stay as they
  // were. Nothing wakes yet, since the new holder is still inactive.
  TreeBuilder::BuildScene(BuiltInAssets(), ScenePath(scene.Name()), *scene._holder);

  if (mode == LoadMode::Single) {
    while (!_scenes.empty()) UnloadNow(*_scenes.back());
    _active = &scene;
  }
  _scenes.push_back(std::move(loading));
  // Wakes the scene once it is listed, so that hooks can find it and its nodes through the
  // manager.
  scene._holder->RefreshActivity();
  sceneLoaded.Raise(scene);
}

void SceneManager::UnloadNow(Scene& scene) {
  scene._holder->TearDown();
  FreeRoutinesOfDestroyed();
  // The name is copied because the extracted scene is freed at the end of this statement.
  const std::string name = Extract(_scenes, scene)->Name();
  sceneUnloaded.Raise(name);
}

void SceneManager::DestroyDoomed() {
  auto& routines = Service<RoutineScheduler>();
  if (!_doomedNodes.empty() || !_doomedBehaviours.empty()) routines.NoteEnding();
  // Keeps the memory until the function returns, after the sweep, as routine frames may still
  // point into it.
  std::vector<std::unique_ptr<Object>> remains;
  // The last hooks may queue more, which is then dealt with in the same call.
  while (!_doomedNodes.empty() || !_doomedBehaviours.empty()) {
    for (const Ref<Behaviour>& doomed : std::exchange(_doomedBehaviours, {})) {
      Behaviour* behaviour = doomed.Get();
      if (!behaviour) continue;
      behaviour->Finish();
      behaviour->Expire();
      remains.push_back(behaviour->_node->DetachBehaviour(*behaviour));
    }
    for (const Ref<Node>& doomed : std::exchange(_doomedNodes, {})) {
      Node* node = doomed.Get();
      // Gone already: queued twice, or torn down with an ancestor that stood earlier in the list.
      if (!node) continue;
      node->TearDown();
      remains.push_back(node->Detach());
    }
  }
  routines.Sweep();
}

// The persistent scene goes last, so its nodes still live while the others run their final hooks.
// Detach hands back the owner, and dropping it frees the root.
void SceneManager::DestroyEverything() {
  while (!_scenes.empty()) UnloadNow(*_scenes.back());
  _persistent->_holder->TearDown();
  FreeRoutinesOfDestroyed();
  for (Node* root : _persistent->Roots()) root->Detach();
}

}  // namespace ember
