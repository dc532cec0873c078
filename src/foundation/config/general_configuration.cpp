/*
 * Pairs the members of the starting configuration and its scenes with their data names, nested
 * from the asset down to single characters, and finds a scene by name.
 */
#include "foundation/config/general_configuration.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

void CharacterSpawnDescription::Describe(Fields& fields) {
  fields("PointId", PointId, SceneObjectAttribute{});
  fields("CharacterId", CharacterId, CharacterIdAttribute{});
}

void SceneDescription::Describe(Fields& fields) {
  fields("SceneName", SceneName);
  fields("Characters", Characters);
}

void GameScenesDescription::Describe(Fields& fields) { fields("Scenes", Scenes); }

void GeneralConfigurationDescription::Describe(Fields& fields) {
  fields("FirstQuests", FirstQuests, QuestTaskAttribute{});
  fields("StartScene", StartScene);
  fields("GameScenesDescription", GameScenesDescription);
}

void GeneralConfigurationDescriptionAsset::Describe(Fields& fields) {
  fields("GeneralConfigurationDescription", GeneralConfigurationDescription);
}

// The first of several scenes with the same name is returned. The result points into the
// description passed in, so never pass a temporary and keep the pointer.
const SceneDescription* DataHelper::ById(const GameScenesDescription& gameScenesDescription,
                                         std::string_view sceneName) {
  for (const SceneDescription& scene : gameScenesDescription.Scenes) {
    if (scene.SceneName == sceneName) return &scene;
  }
  // A miss is not logged, so the caller must test for null.
  return nullptr;
}

}  // namespace ember
