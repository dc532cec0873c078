/*
 * Turns a tap into a message: `TextKey` picks the reason from the network state, and
 * `NotAvailableText` translates it and shows it in a popup that depends on the loaded scene.
 */
#include "social/ads/block_ad_neutral.h"

#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "foundation/text/localization_wrapper.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/popups/popup.h"
#include "ui/popups/small_popups.h"

namespace ember {

void BlockADNeutral::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields.Action("NotAvailableText", this, &BlockADNeutral::NotAvailableText);
}

std::string BlockADNeutral::TextKey() {
  return CurrentPlatform().GetDevice().IsNetworkReachable() ? kNoVideoKey : kOfflineKey;
}

void BlockADNeutral::NotAvailableText() {
  Contexts& contexts = Contexts::sharedInstance();
  const Ref<LocalizationWrapper> texts = contexts.Localization();
  // Without a localization the bare key is shown, so the player still gets some text.
  const std::string text = texts ? texts->GetText(TextKey(), "GUI") : TextKey();
  if (Scenes().Find(SceneNames::Match3)) {
    // A level has its own popup, reached through its hub. If a link of that chain is missing
    // nothing is shown, and the general popup below is not tried.
    RunTimeData* hub = RunTimeData::SharedInstance();
    if (hub && hub->Info && hub->Info->WarningPopupInst) hub->Info->WarningPopupInst->SetTextAndShow(text);
    return;
  }
  if (const Ref<WarningPopup> warning = contexts.GetPopup<WarningPopup>()) warning->SetTextAndShow(text);
}

}  // namespace ember
