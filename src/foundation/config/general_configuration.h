/// Where a new player begins, and who lives in each of the town's scenes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"

namespace ember {

struct CharacterSpawnDescription {
  std::string PointId;
  std::string CharacterId;

  void Describe(Fields& fields);
};

struct SceneDescription {
  std::string SceneName;
  std::vector<CharacterSpawnDescription> Characters;

  void Describe(Fields& fields);
};

struct GameScenesDescription {
  std::vector<SceneDescription> Scenes;

  void Describe(Fields& fields);
};

struct GeneralConfigurationDescription {
  /// The tasks that a new player has.
  std::vector<std::string> FirstQuests;
  std::string StartScene;
  ember::GameScenesDescription GameScenesDescription;

  void Describe(Fields& fields);
};

class GeneralConfigurationDescriptionAsset final : public DataAsset {
 public:
  ember::GeneralConfigurationDescription GeneralConfigurationDescription;

  void Describe(Fields& fields) override;
};

class DataHelper final {
 public:
  /// Minds case. Null for a scene that is not described.
  static const SceneDescription* ById(const GameScenesDescription& gameScenesDescription, std::string_view sceneName);
};

}  // namespace ember
