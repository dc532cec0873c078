/*
 * Adds to the type registry the character classes that data can name. Behaviours, assets and the
 * data of triggers are listed here, while actions, paths and moves each bring their own list
 * through a function called at the end. A new behaviour or asset of these kinds needs an entry
 * here.
 */
#include "town/characters/character_types.h"

#include "town/characters/actions/action_types.h"
#include "town/characters/bones_tester.h"
#include "town/characters/character_description_collection.h"
#include "town/characters/moves/move_types.h"
#include "town/characters/paths/path_types.h"
#include "town/characters/reactions/reaction_manager.h"
#include "town/characters/reactions/reaction_triggers.h"
#include "town/characters/render_sorting.h"

namespace ember {

void RegisterCharacterTypes(TypeRegistry& types) {
  types.Add<RenderSorting, BonesTester>();
  types.Add<CharacterDescriptionCollectionAsset, ReactionManagerAsset, ReactionCollectionAsset,
            ReactionDescriptionAsset>();
  types.Add<TrueReactionTriggerAsset, FalseReactionTriggerAsset, MinimalTimeTriggerAsset, DistanceToPointTriggerAsset,
            Match3EndedTriggerAsset, QuestActiveTriggerAsset, QuestCompletedTriggerAsset,
            RequireBuildingStateTriggerAsset, SceneObjectTouchTriggerAsset>();
  // These pair by name with the triggers above; the true and false triggers have no counterpart
  // here.
  types.Add<MinimalTimeTriggerAssetData, DistanceToPointTriggerDataAsset, Match3EndedTriggerDataAsset,
            QuestActiveTriggerDataAsset, QuestCompletedTriggerDataAsset, RequireBuildingStateDataAsset,
            SceneObjectTouchTriggerDataAsset>();
  RegisterActionTypes(types);
  RegisterPathTypes(types);
  RegisterMoveTypes(types);
}

}  // namespace ember
