/// The scene roots of configuration, where every system can reach them. Emptied when the town ends.
#pragma once

#include <memory>

#include "engine/entities/component_table.h"

namespace ember {

class ConfigurableRoot;
class GameConfigManager;
class IQuestCollectionDescription;
class ResourceRoot;

// clang-format off
#define EMBER_ASSETS_COMPONENTS(ROW, DECLARED)                                    \
  ROW(Unique, ConfigurableRoot, configurableRoot, (Ref<ConfigurableRoot>, value)) \
  ROW(Unique, GameConfig, gameConfig, (Ref<GameConfigManager>, gameConfig))       \
  ROW(Unique, Quests, quests, (Ref<IQuestCollectionDescription>, value))          \
  ROW(Unique, ResourceRoot, resourceRoot, (Ref<ResourceRoot>, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(Assets, EMBER_ASSETS_COMPONENTS)

class AssetsContext final : public AssetsContextBase {};

}  // namespace ember
