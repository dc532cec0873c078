// The part of `NetworkHelper` that follows a profile reply.

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "persistence/network_helper.h"
#include "ui/popups/base_popup.h"
#include "ui/settings/setting_window.h"

namespace ember {

void NetworkHelper::DoSyncAfterGetProfileResponse() {
  // Only a window that has been built can hold blocked buttons; one built later starts unblocked.
  try {
    const Ref<GameUIEntity> entity = Contexts::sharedInstance().gameUI.GetEntityWithName(TypeName<SettingWindow>());
    if (!entity || !entity->hasInstance() || !entity->instance().value) return;
    if (const Ref<SettingWindow> window = entity->instance().value.As<SettingWindow>()) {
      window->BlockFBButtonInput(false);
    }
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("DoSyncAfterGetProfileResponse. Setting popup not found. {}", error.what()));
  }
}

}  // namespace ember
