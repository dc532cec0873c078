/*
 * Makes the booster classes known at start-up through two separate routes. Components, buttons and
 * popups go into the registry that is passed in, while the pre-level reactions go through
 * `Reaction`'s own static registration and do not touch the argument. Abstract bases such as
 * `ABooster` are not listed, since no object can be made of them.
 */
#include "puzzle/boosters/booster_types.h"

#include "engine/data/record.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/extra_moves_booster.h"
#include "puzzle/boosters/firework_booster.h"
#include "puzzle/boosters/glove_booster.h"
#include "puzzle/boosters/match3_targets.h"
#include "puzzle/boosters/prelevel/cross_with_bomb_presession_booster_reaction.h"
#include "puzzle/boosters/prelevel/event_presession_booster_reaction.h"
#include "puzzle/boosters/prelevel/riddle_presession_booster_reaction.h"
#include "puzzle/boosters/prelevel/riddle_with_rockets_presession_booster_reaction.h"
#include "puzzle/boosters/prelevel/two_airplanes_presession_booster_reaction.h"
#include "puzzle/boosters/replace_booster.h"
#include "puzzle/boosters/riddle_booster.h"
#include "puzzle/boosters/self_destroy.h"
#include "puzzle/boosters/slingshot_booster.h"
#include "puzzle/boosters/zivaver_booster.h"
#include "puzzle/boosters/zivedu_booster.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_buy_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/boosters/booster_panel.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"
#include "puzzle/ui/boosters/label_with_image_on_zero.h"
#include "puzzle/ui/preboosters/buy_prebooster_popup_match3.h"
#include "puzzle/ui/preboosters/prebooster_info_match3.h"

namespace ember {

void RegisterBoosterTypes(TypeRegistry& types) {
  types.Add<BoosterAssistant, Match3Targets, SelfDestroy>();
  // A booster's class name doubles as its inventory id and its template's name, so renaming a
  // class in this list also means renaming its template and the stock kept under the old id.
  types.Add<SlingshotBooster, ZivaverBooster, GloveBooster, ReplaceBooster, FireworkBooster, ZiveduBooster,
            RiddleBooster, ExtraMovesBooster>();
  types
      .Add<BoosterButton, BoosterBuyButton, BoosterConfirmPanel, BoosterPanel, BuyBoosterPopup, LabelWithImageOnZero>();
  types.Add<PreboosterInfoMatch3, BuyPreboosterPopupMatch3>();
  // The pre-level boosters act before the first move, in this order, which their random draws depend on.
  Reaction::Register<CrossWithBombPresessionBoosterReaction>();
  // A new reaction that draws random numbers shifts the draws of those after it. Placed first, for
  // example, it would take the numbers that the cross with bomb gets now, and the same seed would
  // give a different opening board.
  Reaction::Register<EventPresessionBoosterReaction>();
  Reaction::Register<RiddlePresessionBoosterReaction>();
  Reaction::Register<RiddleWithRocketsPresessionBoosterReaction>();
  Reaction::Register<TwoAirplanesPresessionBoosterReaction>();
}

}  // namespace ember
