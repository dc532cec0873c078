/*
 * Turns premium on when the confirm button is pressed: one handler replaces the premium data,
 * fills the lives, marks the first gift as due, saves and closes.
 */
#include "economy/premium/premium_popup.h"

#include "economy/rewards_manager.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "persistence/premium_data.h"
#include "ui/buttons/base_button.h"

namespace ember {

void PremiumPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("confirm", confirm);
  fields.Action("Activate", this, &PremiumPopup::Activate);
}

void PremiumPopup::DoAwake() {
  if (confirm) confirm->Clicked.Add(this, &PremiumPopup::Activate);
}

void PremiumPopup::Activate() {
  PlayerDataContext& player = _contexts->playerData;
  // Kept, so that turning premium on does not move the start of the offer window.
  const double lastOpenTime = player.hasPremiumData() ? player.premiumData().value->LastOpenTime : 0;
  player.ReplacePremiumData(
      std::make_shared<PremiumData>(PremiumData{.LastOpenTime = lastOpenTime, .PremiumActived = true}));
  // After the switch, so that the maximum read is the one under premium.
  player.ReplaceLives(RewardsManager::GetMaxLives());
  player.ReplacePremiumFirstReward(true);
  // Nothing else would save the change before the lives' countdown does, and that may never run.
  player.Save(DataTypes::Resources);
  Close();
}

}  // namespace ember
