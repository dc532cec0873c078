/*
 * Adds the story's comics and blackout types to the registry; of the blackout step, only the
 * description goes in, not its processor.
 */
#include "town/story/story_types.h"

#include "engine/data/record.h"
#include "town/story/comics_page.h"
#include "town/story/comics_player.h"
#include "town/story/scene_blackout.h"
#include "town/story/scene_blackout_action.h"

namespace ember {

void RegisterStoryTypes(TypeRegistry& types) {
  types.Add<ComicsPage, ComicsPlayer>();
  types.Add<SceneBlackout, SceneBlackoutDescription>();
}

}  // namespace ember
