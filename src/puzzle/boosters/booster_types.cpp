#include "puzzle/boosters/booster_types.h"

#include "engine/data/record.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/match3_targets.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_buy_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/boosters/booster_panel.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"
#include "puzzle/ui/boosters/label_with_image_on_zero.h"

namespace ember {

void RegisterBoosterTypes(TypeRegistry& types) {
  types.Add<BoosterAssistant, Match3Targets>();
  types
      .Add<BoosterButton, BoosterBuyButton, BoosterConfirmPanel, BoosterPanel, BuyBoosterPopup, LabelWithImageOnZero>();
}

}  // namespace ember
