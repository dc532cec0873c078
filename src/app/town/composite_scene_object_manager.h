/// The town's objects by id, across all loaded scenes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/town/composite_manager.h"

namespace ember {

class SceneObject;

using SceneObjects = std::vector<std::shared_ptr<SceneObject>>;

/// The objects of one scene.
class ISceneObjectManager : public Object {
 public:
  virtual std::shared_ptr<SceneObject> ById(std::string_view id) const = 0;
  virtual bool HasWithId(std::string_view id) const = 0;
  /// A snapshot without null entries.
  virtual SceneObjects All() const = 0;
};

class CompositeSceneObjectManager final : public CompositeManager<ISceneObjectManager> {
 public:
  /// Null for an unknown id.
  std::shared_ptr<SceneObject> ById(std::string_view id) const;
  /// Scene by scene.
  SceneObjects All() const;
};

}  // namespace ember
