/*
 * Publishes a scene's configuration to the contexts, creates the popups' entities from it, and
 * disposes of popup views in two steps. AddPopupToKill only queues a view; CheckKill later clears
 * its entity and destroys its node.
 */
#include "foundation/roots/configurable_root.h"

#include <algorithm>

#include "app/town/building_description.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "foundation/config/daily_login_bonus_config.h"
#include "foundation/config/general_configuration.h"
#include "foundation/config/meta_common_settings.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/config/premium_config.h"
#include "foundation/config/props_transform_configuration.h"
#include "foundation/config/return_bonus_config.h"
#include "foundation/config/wheel_of_fortune_config.h"
#include "foundation/registries/popups_decompose.h"
#include "persistence/migration/start_balance.h"
#include "town/characters/character_description_collection.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

// The entity itself stays, and its name and path are not touched here, so CreateEntitiesOf can
// still find it by them. Each part is tested first, as a popup may lack some of them.
void ForgetView(GameUIEntity& popup) {
  if (popup.hasInstance()) popup.RemoveInstance();
  if (popup.hasPopupType()) popup.RemovePopupType();
  if (popup.hasPopupPrefab()) popup.RemovePopupPrefab();
}

}  // namespace

void ConfigurableRoot::OnInject() {
  _contexts->assets.ReplaceConfigurableRoot(this);
  // A scene that shows no popups, such as the start screen, names none.
  if (PopupsConfig) PopupsConfig->CreateEntities(*_contexts);
  // The events come second, so an event popup that repeats a name or path of the regular ones is
  // the one left out.
  if (PopupsEventsConfig) PopupsEventsConfig->CreateEntities(*_contexts);
}

void ConfigurableRoot::AddPopupToKill(BasePopup& popup) {
  // A view asked for twice is queued once.
  if (std::count(_popupsForDestroy.begin(), _popupsForDestroy.end(), &popup) == 0)
    _popupsForDestroy.emplace_back(popup);
}

void ConfigurableRoot::CheckKill() {
  // The queue is emptied before the loop starts. A popup that is added while others are being
  // destroyed therefore waits for the next call and does not disturb this iteration.
  for (const Ref<BasePopup>& popup : std::exchange(_popupsForDestroy, {})) {
    if (!popup) continue;
    // The entity lets go of the view before the node is destroyed, so that it is not left holding
    // an instance that is gone.
    if (popup->Entity) ForgetView(*popup->Entity);
    popup->GetNode().Destroy();
  }
}

void ConfigurableRoot::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("StartBalance", StartBalance);
  fields("BuildingDescriptionCollection", BuildingDescriptionCollection);
  fields("CharacterDescriptionCollection", CharacterDescriptionCollection);
  fields("GeneralConfiguration", GeneralConfiguration);
  fields("PropsConfiguration", PropsConfiguration);
  fields("WheelOfFortuneConfig", WheelOfFortuneConfig);
  fields("ReturnBonusConfig", ReturnBonusConfig);
  fields("DailyLoginBonusConfig", DailyLoginBonusConfig);
  fields("PremiumConfig", PremiumConfig);
  fields("PreboosterConfig", PreboosterConfig);
  fields("PopupsConfig", PopupsConfig);
  fields("PopupsEventsConfig", PopupsEventsConfig);
  fields("MetaSettings", MetaSettings);
  fields.Action("CheckKill", this, &ConfigurableRoot::CheckKill);
}

}  // namespace ember
