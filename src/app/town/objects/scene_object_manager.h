/// The town objects of one scene, and the behaviour that makes them known to the whole game.
#pragma once

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/scene_object.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SceneObjectManager final : public ISceneObjectManager {
 public:
  static constexpr const char* DefaultId = "default";

  SceneObjects Objects;

  /// Throws `MissingError` for an unknown id.
  std::shared_ptr<SceneObject> ById(std::string_view id) const override;
  bool HasWithId(std::string_view id) const override;
  SceneObjects All() const override;
  /// Those whose flags are exactly these.
  SceneObjects ByType(SceneObjectType type) const;

  bool HasWithObject(const ObjectView& view) const;
  /// Throws `MissingError` when no object has this view.
  std::shared_ptr<SceneObject> GetWithObject(const ObjectView& view) const;

  /// Throws `EngineError` when the id is taken.
  void AddObject(std::shared_ptr<SceneObject> sceneObject);
  void Remove(const std::shared_ptr<SceneObject>& sceneObject);

  void Describe(Fields& fields);

 private:
  std::shared_ptr<SceneObject> Find(std::string_view id) const;
  std::shared_ptr<SceneObject> Find(const ObjectView& view) const;
};

class SceneObjectManagerView final : public Behaviour {
 public:
  ember::SceneObjectManager SceneObjectManager;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

}  // namespace ember
