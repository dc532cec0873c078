/// A thing of the town that the rest of the game finds by name: a building, a heap of garbage, a place to stand.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "foundation/authoring_markers.h"

namespace ember {

class Fields;
class ObjectView;

class SceneObject final {
 public:
  SceneObject() = default;
  SceneObject(std::string id, ObjectView& view, SceneObjectType type = SceneObjectType::Building);

  std::string Id;
  SceneObjectType Type = SceneObjectType::Building;
  Ref<ObjectView> View;

  bool Is(SceneObjectType flag) const { return (static_cast<int>(Type) & static_cast<int>(flag)) != 0; }

  void Describe(Fields& fields);
};

}  // namespace ember
