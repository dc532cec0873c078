/// The loaded scenes, reached as `Scenes()`. A scene is the file "scenes/<name>.json"; names ignore case.
///
/// Loads and unloads take effect at the end of the tick, in the order asked for. A scene that cannot be loaded or is
/// not there to unload is logged, changes nothing, and is reported as done all the same.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace ember {

enum class LoadMode {
  /// Takes the place of every loaded scene and becomes the active one.
  Single,
  Additive,
};

/// A load or an unload that is under way.
struct SceneChange {
  bool isDone = false;
  Event<> completed;
};

class SceneManager final {
 public:
  SceneManager();
  ~SceneManager();

  std::shared_ptr<SceneChange> Load(std::string name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneChange> Unload(std::string name);
  /// Reads the files of a scene that is soon to be loaded, so that its load takes less of the frame it comes in. A
  /// scene that cannot be read is left for its load to report.
  void ReadAhead(std::string_view name) const;

  /// Null when no scene of that name is loaded.
  Scene* Find(std::string_view name) const;
  /// In the order of loading.
  std::vector<Scene*> Loaded() const;
  /// The scene of the nodes that were made persistent.
  Scene& Persistent() const { return *_persistent; }

  /// Where new root nodes go. When it is unloaded, the oldest loaded scene takes over; with none, the persistent one.
  Scene& Active() const;
  void SetActive(Scene& scene) { _active = &scene; }

  /// The first active node at a path such as "/UI/TapToContinue". Without the leading "/" the path may begin anywhere.
  Node* FindNode(std::string_view path) const;
  Node* FindWithTag(std::string_view tag) const;

  /// Searches the loaded scenes and then the persistent one.
  template <class T>
  T* FindFirst(Among among = Among::Active) const {
    for (const Scene* scene : Everywhere()) {
      if (T* found = scene->FindFirst<T>(among)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(Among among = Among::Active) const {
    std::vector<T*> all;
    for (const Scene* scene : Everywhere()) {
      for (T* found : scene->FindAll<T>(among)) all.push_back(found);
    }
    return all;
  }
  /// The loaded scenes and then the persistent one.
  std::vector<Scene*> Everywhere() const;

  /// Raised after the scene's behaviours were created and enabled, and before they start.
  Event<Scene&> sceneLoaded;
  Event<const std::string&> sceneUnloaded;

 private:
  friend class Engine;
  friend class Node;

  struct Request {
    std::function<void()> perform;
    std::shared_ptr<SceneChange> change;
  };

  std::shared_ptr<SceneChange> Enqueue(std::function<void()> perform);
  /// Returns whether any scene or node came or went.
  bool EndTick();
  void LoadNow(const std::string& name, LoadMode mode);
  void UnloadNow(Scene& scene);
  void DestroyDoomed();
  void DestroyEverything();

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  Ref<Scene> _active;
  std::vector<Request> _requests;
  std::vector<Ref<Node>> _doomedNodes;
  std::vector<Ref<Behaviour>> _doomedBehaviours;
};

SceneManager& Scenes();

}  // namespace ember
