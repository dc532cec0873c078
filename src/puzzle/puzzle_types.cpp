/*
 * Passes one type registry through the registration function of each puzzle area in turn, so that
 * a single call covers the board, the rules, the features, the boosters and the interface.
 */
#include "puzzle/puzzle_types.h"

#include "puzzle/board/board_types.h"
#include "puzzle/board/level/level_types.h"
#include "puzzle/board/session/session_types.h"
#include "puzzle/boosters/booster_types.h"
#include "puzzle/boosters/character/character_booster_types.h"
#include "puzzle/features/blockers/blocker_types.h"
#include "puzzle/features/bombs/bomb_types.h"
#include "puzzle/features/generation/generation_types.h"
#include "puzzle/features/goals/goal_types.h"
#include "puzzle/features/mechanics/mechanics_types.h"
#include "puzzle/rules/matching/matching_types.h"
#include "puzzle/rules/mixes/mix_types.h"
#include "puzzle/rules/pipeline/pipeline_types.h"
#include "puzzle/rules/replay/replay_types.h"
#include "puzzle/ui/prices/prices_types.h"
#include "puzzle/ui/puzzle_ui_types.h"

namespace ember {

// The same registry goes by reference through every call, in the order written. A new folder needs
// both its header above and its call here to be reached from this function.
void RegisterPuzzleTypes(TypeRegistry& types) {
  // One line for each folder.
  RegisterBoardTypes(types);
  RegisterLevelTypes(types);
  RegisterSessionTypes(types);
  RegisterPipelineTypes(types);
  RegisterMatchingTypes(types);
  RegisterMixTypes(types);
  RegisterReplayTypes(types);
  RegisterBombTypes(types);
  RegisterBlockerTypes(types);
  RegisterGenerationTypes(types);
  RegisterGoalTypes(types);
  RegisterMechanicsTypes(types);
  RegisterPuzzleUiTypes(types);
  RegisterPricesTypes(types);
  RegisterBoosterTypes(types);
  RegisterCharacterBoosterTypes(types);
}

}  // namespace ember
