/// A thing of the town that the rest of the game finds by name: a building, a heap of garbage, a place to stand.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"

namespace ember {

class Fields;
class ObjectView;

/// A set of flags.
enum class SceneObjectType : std::uint8_t { None = 0, Building = 2, Garbage = 4, Point = 8, All = 14 };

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
