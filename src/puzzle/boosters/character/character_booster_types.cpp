/*
 * Enters the character boosters' types in two places. The booster classes and the three display
 * behaviours go into the registry passed in, while the reactions go through Reaction's own static
 * registration, which takes no registry.
 */
#include "puzzle/boosters/character/character_booster_types.h"

#include "engine/data/record.h"
#include "puzzle/boosters/character/character_booster_reactions.h"
#include "puzzle/boosters/character/character_boosters.h"
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"
#include "puzzle/boosters/character/cumulitive_booster_icon_replacer.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"

namespace ember {

void RegisterCharacterBoosterTypes(TypeRegistry& types) {
  types.Add<TibbsBooster, MarlaBooster, DorrinBooster, OsricBooster, DuvirirBooster, VorireBooster, FinnBooster>();
  types.Add<CumulitiveBusterDecorations, CumulativeBoosterCharacterController, CumulitiveBoosterIconReplacer>();
  // One of them stays in a level: the one of the level's character.
  Reaction::Register<TibbsBoosterReaction>();
  // Each reaction here is built on one booster class registered above, so a new character needs an
  // entry in both groups.
  Reaction::Register<MarlaBoosterReaction>();
  Reaction::Register<DorrinBoosterReaction>();
  Reaction::Register<OsricReaction>();
  Reaction::Register<DuvirirReaction>();
  Reaction::Register<VorireReaction>();
  Reaction::Register<FinnBoosterReaction>();
}

}  // namespace ember
