/*
 * Enters the mechanics' extensions, contents and views in the type registry passed in, and their
 * reactions in the separate list that Reaction keeps.
 */
#include "puzzle/features/mechanics/mechanics_types.h"

#include "engine/data/record.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/features/mechanics/bee_extension.h"
#include "puzzle/features/mechanics/candy.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/conveyor_extension.h"
#include "puzzle/features/mechanics/dough_animation_events.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_reaction.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/features/mechanics/dynamicly_visible_slot.h"
#include "puzzle/features/mechanics/dynamicly_visible_slot_reaction.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/firefly_extension.h"
#include "puzzle/features/mechanics/firefly_reaction.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/ingredient_holder.h"
#include "puzzle/features/mechanics/path_view.h"
#include "puzzle/features/mechanics/pet.h"
#include "puzzle/features/mechanics/road_tile.h"
#include "puzzle/features/mechanics/slot_transformation_modifier.h"
#include "puzzle/features/mechanics/slot_transformation_reaction.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/features/mechanics/treasure_extension.h"
#include "puzzle/features/mechanics/treasure_item_view.h"

namespace ember {

// A type that data is to name needs its entry here, and a reaction goes through Reaction::Register
// instead. A mechanic may need both, as the fireflies do: chip and extension as types, the flight
// after a turn as a reaction.
void RegisterMechanicsTypes(TypeRegistry& types) {
  types.Add<TreasureExtension, TreasureItemView>();
  types.Add<DoughChip, DoughSpawner, DoughAnimationEvents>();
  types.Add<Carpet>();
  types.Add<FireflyChip, FireflyExtension>();
  types.Add<AntiGravitation, Teleport>();
  types.Add<SlotTransformationModifier, DynamiclyVisibleSlot>();
  types.Add<ConveyorExtension, PathView>();
  types.Add<BeeExtension, Pet, Candy, RoadTile>();
  // Both of these accept an IngredientsGoal and refuse other goals.
  types.Add<IngredientChip, IngredientHolder>();
  // Reactions of equal priority run in this order.
  Reaction::Register<FireflyReaction>();
  // Moving one of these lines matters just among reactions of one priority. FireflyReaction has
  // priority 0, so a reaction below it that also has 0 runs after the fireflies' flight.
  Reaction::Register<DoughReaction>();
  Reaction::Register<SlotTransformationReaction>();
  Reaction::Register<DynamiclyVisibleSlotReaction>();
}

}  // namespace ember
