/*
 * Builds a scene object from its id, view and type, and describes the same three as its data
 * fields.
 */
#include "app/town/objects/scene_object.h"

#include "app/town/objects/object_view.h"
#include "engine/scene/scene_fields.h"

namespace ember {

SceneObject::SceneObject(std::string id, ObjectView& view, SceneObjectType type)
    : Id(std::move(id)), Type(type), View(view) {}

void SceneObject::Describe(Fields& fields) {
  fields("Id", Id);
  fields("Type", Type);
  fields("View", View);
}

}  // namespace ember
