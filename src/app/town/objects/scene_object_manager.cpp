/*
 * Keeps a scene's town objects in one list and answers questions by scanning it from the front.
 * Two private searches, by id and by view, stand behind the lookups: the yes-or-no methods turn
 * their null into false, the getters into an error. When the behaviour is created, it adds its
 * manager to the contexts, where code outside the scene can ask for the objects.
 */
#include "app/town/objects/scene_object_manager.h"

#include "app/town/objects/object_view.h"
#include "ecs/contexts.h"
#include "engine/scene/scene_fields.h"

namespace ember {

std::shared_ptr<SceneObject> SceneObjectManager::ById(std::string_view id) const {
  if (auto found = Find(id)) return found;
  throw MissingError(fmt::format("No scene object with id: {}", id));
}

bool SceneObjectManager::HasWithId(std::string_view id) const { return Find(id) != nullptr; }

SceneObjects SceneObjectManager::All() const {
  SceneObjects all = Objects;
  // The list may hold null entries. They are dropped from the copy, so callers can follow every
  // pointer they get, as ByType does.
  std::erase(all, nullptr);
  return all;
}

SceneObjects SceneObjectManager::ByType(SceneObjectType type) const {
  SceneObjects matching = All();
  std::erase_if(matching, [type](const auto& object) { return object->Type != type; });
  return matching;
}

bool SceneObjectManager::HasWithObject(const ObjectView& view) const { return Find(view) != nullptr; }

std::shared_ptr<SceneObject> SceneObjectManager::GetWithObject(const ObjectView& view) const {
  if (auto found = Find(view)) return found;
  throw MissingError(fmt::format("No scene object stands for {}", view.GetNode().Path()));
}

void SceneObjectManager::AddObject(std::shared_ptr<SceneObject> sceneObject) {
  // The search by id stops at the first match, so a second object with the same id could never be
  // found by it. The pointer is followed here and must not be null.
  if (HasWithId(sceneObject->Id)) {
    throw EngineError(fmt::format("Scene object with the same id {} already exists", sceneObject->Id));
  }
  Objects.push_back(std::move(sceneObject));
}

// Compares pointers, not ids; an object that is not in the list changes nothing.
void SceneObjectManager::Remove(const std::shared_ptr<SceneObject>& sceneObject) { std::erase(Objects, sceneObject); }

void SceneObjectManager::Describe(Fields& fields) { fields("Objects", Objects); }

std::shared_ptr<SceneObject> SceneObjectManager::Find(std::string_view id) const {
  const auto found = std::ranges::find_if(Objects, [id](const auto& object) { return object && object->Id == id; });
  return found == Objects.end() ? nullptr : *found;
}

std::shared_ptr<SceneObject> SceneObjectManager::Find(const ObjectView& view) const {
  // Matches the very same view by its address, so once an object has been given another view, the
  // old one no longer finds it.
  const auto found =
      std::ranges::find_if(Objects, [&view](const auto& object) { return object && object->View.Get() == &view; });
  return found == Objects.end() ? nullptr : *found;
}

void SceneObjectManagerView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("SceneObjectManager", SceneObjectManager);
}

void SceneObjectManagerView::OnCreate() { Contexts::sharedInstance().SceneObjectManager.Add(SceneObjectManager); }

}  // namespace ember
