/*
 * Makes the folder's four scene types known to the type registry; a new behaviour of this folder
 * has to join the list.
 */
#include "economy/daily_bonus/daily_bonus_types.h"

#include "economy/daily_bonus/daily_bonus_claim_item.h"
#include "economy/daily_bonus/daily_bonus_claim_popup.h"
#include "economy/daily_bonus/daily_bonus_popup.h"
#include "economy/daily_bonus/daily_bonus_popup_item.h"
#include "engine/data/record.h"

namespace ember {

void RegisterDailyBonusTypes(TypeRegistry& types) {
  types.Add<DailyBonusClaimItem, DailyBonusClaimPopup, DailyBonusPopup, DailyBonusPopupItem>();
}

}  // namespace ember
