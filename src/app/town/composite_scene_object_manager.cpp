/*
 * Answers from the scenes' managers in turn: one id comes from the first manager that knows it,
 * the full list from joining the lists of all living managers.
 */
#include "app/town/composite_scene_object_manager.h"

#include <iterator>

#include <fmt/core.h>

#include "foundation/log.h"

namespace ember {

std::shared_ptr<SceneObject> CompositeSceneObjectManager::ById(std::string_view id) const {
  if (const ISceneObjectManager* manager = FirstWith(id)) return manager->ById(id);
  Log::MessageError(fmt::format("Can't find an object with id: {}", id));
  return nullptr;
}

SceneObjects CompositeSceneObjectManager::All() const {
  SceneObjects all;
  for (const ISceneObjectManager* manager : Managers()) std::ranges::copy(manager->All(), std::back_inserter(all));
  return all;
}

}  // namespace ember
