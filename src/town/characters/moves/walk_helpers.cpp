/*
 * Supplies the steps that movement actions share: a tween of the isometric position, the release
 * of grid cells, and control of the view's timelines. It keeps no state of its own and works on
 * the character's components and the shared grid collection. A missing view or director makes the
 * timeline calls do nothing or return an empty stream.
 */
#include "town/characters/moves/walk_helpers.h"

#include <vector>

#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/ease.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/iso/iso_object.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/quests/playable_extensions.h"

namespace ember {
namespace {

CharacterViewInstance* ViewOf(const CharactersEntity& character) {
  return character.hasCharacterView() ? character.characterView().value.Get() : nullptr;
}

// The member pointer picks the timeline, so both jump animations go through the same checks.
Stream PlayOnView(const CharactersEntity& character, AssetRef<TimelineAsset> CharacterViewInstance::*timeline) {
  CharacterViewInstance* view = ViewOf(character);
  if (!view || !view->Director || !(view->*timeline)) return Stream();
  return PlayableExtensions::PlayAsObservable(view->Director, view->*timeline);
}

}  // namespace

// The lambdas hold the walker by reference, so they must not run after it is destroyed.
Tween WalkHelpers::MoveTween(IsoObject& walker, Vec3 to, float seconds) {
  return Tweens::Value<Vec3>(
             walker, [&walker] { return walker.Position(); }, [&walker](Vec3 at) { walker.SetPosition(at); }, to,
             seconds)
      .Eased(Ease::Linear);
}

// Freed cells get cost 0 whatever they held before; the grid does not count how many objects cover
// a cell.
void WalkHelpers::FreeCellsUnder(Contexts& contexts, const CharactersEntity& character) {
  if (!contexts.input.hasGridDataCollection() || !character.hasIsoObjectReference()) return;
  IsoObject* isoObject = character.isoObjectReference().value.Get();
  if (!isoObject) return;
  const std::vector<IsoObject*> objects{isoObject};
  contexts.input.gridDataCollection().value->UpdateGrid(objects, true);
}

void WalkHelpers::StopTimeline(const CharactersEntity& character, bool clear) {
  CharacterViewInstance* view = ViewOf(character);
  if (!view || !view->Director) return;
  view->Director->Stop();
  // Stopped first, so that the timeline is not taken from a playing director.
  if (clear) view->Director->SetTimeline({});
}

Stream WalkHelpers::PlayJumpOffAnimationAsObservable(const CharactersEntity& character) {
  return PlayOnView(character, &CharacterViewInstance::JumpOffAnimation);
}

Stream WalkHelpers::PlayJumpToAnimationAsObservable(const CharactersEntity& character) {
  return PlayOnView(character, &CharacterViewInstance::JumpToAnimation);
}

}  // namespace ember
