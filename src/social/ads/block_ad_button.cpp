/*
 * Decides on each update which of two nodes is active, from the scene's name, the guard's switch,
 * the premium rule, the video service and the network. `UpdateCommon` holds the whole decision,
 * and `OnUpdate` merely calls it, so calling it more often does no harm.
 */
#include "social/ads/block_ad_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/ads/iron_source_manager.h"
#include "ui/buttons/base_button.h"

namespace ember {

void BlockAdButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("textReference", textReference);
  fields("currentText", currentText);
  fields("activeButton", activeButton);
  fields("guardObject", guardObject);
  fields("IsActiveFuncional", IsActiveFuncional);
  fields("ActiveButtonEnabled", ActiveButtonEnabled);
  fields("IsCheatPossible", IsCheatPossible);
  fields("SpecialSceneButtonActive", SpecialSceneButtonActive);
}

bool BlockAdButton::IsAllowScene() const {
  if (SpecialSceneButtonActive.empty()) return true;
  const Scene* scene = GetNode().GetScene();
  return scene && scene->Name() == SpecialSceneButtonActive;
}

UiButton* BlockAdButton::GetActiveButton() const {
  if (!activeButton) return nullptr;
  // A `UiButton` on the node itself comes first; failing that, the one that its `BaseButton`
  // refers to.
  if (UiButton* button = activeButton->Get<UiButton>()) return button;
  const BaseButton* named = activeButton->Get<BaseButton>();
  return named && named->Button ? &*named->Button : nullptr;
}

bool BlockAdButton::IsVideoReady() {
  const PluginsContext& plugins = Contexts::sharedInstance().plugins;
  return plugins.hasIronSourceAds() && plugins.ironSourceAds().value->IsVideoAvailable();
}

void BlockAdButton::OnUpdate() { UpdateCommon(); }

void BlockAdButton::UpdateCommon() {
  // In any other scene both nodes keep the state they have; they are not hidden.
  if (!IsAllowScene()) return;
  if (!IsActiveFuncional) {
    if (activeButton) activeButton->SetActive(ActiveButtonEnabled);
    if (guardObject) guardObject->SetActive(false);
    return;
  }
  if (textReference && currentText) currentText->text = textReference->text;
  const bool adsPossible = Contexts::AdCanBePossibleWithPremium();
  const bool offered = adsPossible && IsVideoReady() && CurrentPlatform().GetDevice().IsNetworkReachable();
  if (activeButton) activeButton->SetActive(offered);
  // The two nodes are never both switched on here. With videos possible but the device offline,
  // `offered` is false and the guard shows; with videos not possible at all, both are hidden.
  if (guardObject) guardObject->SetActive(!offered && adsPossible);
}

}  // namespace ember
