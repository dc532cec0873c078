/*
 * Hands the type registry the foundation's behaviours and assets, grouped by role. Types are
 * passed as template arguments only, so no instance is needed and none is made in this function.
 * Plain structs that sit inside an asset, such as the entries of a quest index, are not listed,
 * because the `Describe` of their owner binds them as fields.
 */
#include "foundation/foundation_types.h"

#include "foundation/bundles/bundles_collection.h"
#include "foundation/config/daily_login_bonus_config.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/config/game_product_manager.h"
#include "foundation/config/general_configuration.h"
#include "foundation/config/loading_config.h"
#include "foundation/config/meta_common_settings.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/config/premium_config.h"
#include "foundation/config/props_transform_configuration.h"
#include "foundation/config/return_bonus_config.h"
#include "foundation/config/wheel_of_fortune_config.h"
#include "foundation/content/content_updater.h"
#include "foundation/helpers/children.h"
#include "foundation/input/observable_long_pointer_down_trigger.h"
#include "foundation/quests/quest_configuration.h"
#include "foundation/quests/quests_decompose.h"
#include "foundation/registries/popups_decompose.h"
#include "foundation/registries/popups_manager.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/registries/timelines_manager.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/text/text_source.h"
#include "foundation/time/server_time.h"

namespace ember {

// A new foundation behaviour or asset that data is to name needs an entry here as well as the
// include that defines it.
void RegisterFoundationTypes(TypeRegistry& types) {
  // Behaviours.
  types.Add<ConfigurableRoot, LocalizationWrapper, QuestConfiguration, ResourceRoot, ServerTime>();
  // `SetActiveAllChildrens` is listed although its switching functions are static: as a behaviour
  // it also offers them to data as actions.
  types.Add<ContentUpdater, ObservableLongPointerDownTrigger, SetActiveAllChildrens>();
  // Bundles and registries.
  types.Add<BundlesCollection, BundleVersionAsset, TextSource>();
  types.Add<PrefabsEventsManager, PrefabsManager, SpriteManagerWrapper, TimelinesManager>();
  // `QuestsManager` goes with `QuestsDecompose`, which holds a reference to one and fills its days
  // from that list after reading.
  types.Add<PopupsDecompose, PopupsEventsDecompose, PopupsManager, QuestsDecompose, QuestsManager>();
  // Configuration.
  types.Add<GameConfigManager, GeneralConfigurationDescriptionAsset, LoadingConfig,
            PropsTransformConfigurationDescriptionAsset>();
  types.Add<DailyLoginBonusConfig, GameProductManagerAsset, MetaCommonSettings, PreboosterConfig, PremiumConfig,
            ReturnBonusConfig, WheelOfFortuneConfig>();
}

}  // namespace ember
