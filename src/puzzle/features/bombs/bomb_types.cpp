/*
 * Hands the chip, bomb and helper classes to the caller's type registry through three Add calls
 * and keeps no state of its own; a class listed in none of these calls is not registered from
 * here.
 */
#include "puzzle/features/bombs/bomb_types.h"

#include "engine/data/record.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/one_butterfly_behaviour.h"
#include "puzzle/features/bombs/puzzle_effect.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/bombs/smart_target_selector.h"

namespace ember {

void RegisterBombTypes(TypeRegistry& types) {
  types.Add<SimpleChip, SimpleBomb>();
  types.Add<CrossBomb, HorizontalBomb, VerticalBomb, DiagonalCrossBomb>();
  types.Add<Airplane, SmartTargetSelector, RiddleBomb, PuzzleEffect, OneButterflyBehaviour>();
}

}  // namespace ember
