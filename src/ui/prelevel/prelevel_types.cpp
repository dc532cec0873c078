/*
 * Adds the four types in one call; a new scene type of this folder needs adding here before data
 * can name it.
 */
#include "ui/prelevel/prelevel_types.h"

#include "engine/data/record.h"
#include "ui/prelevel/buy_prebooster_popup.h"
#include "ui/prelevel/match3_level_info_popup.h"
#include "ui/prelevel/match3_level_info_reskin.h"
#include "ui/prelevel/prebooster_info.h"

namespace ember {

void RegisterPrelevelTypes(TypeRegistry& types) {
  types.Add<BuyPreboosterPopup, Match3LevelInfoPopup, Match3LevelInfoReskin, PreboosterInfo>();
}

}  // namespace ember
