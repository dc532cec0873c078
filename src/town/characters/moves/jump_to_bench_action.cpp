/*
 * Seats a character on a bench without a walk and returns a stream that follows the sit animation.
 * The description carries ids and names as plain data, and the processor turns them into a seat
 * point and a timeline only when the stream starts, because its work sits inside Stream::Defer.
 * That work marks the character as sitting, moves it, sets the timeline, turns it and hands over
 * the director's stream. The deferred code holds a bare pointer to the processor, which must
 * outlive the stream.
 */
#include "town/characters/moves/jump_to_bench_action.h"

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "foundation/authoring_markers.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_helper.h"
#include "town/quests/playable_extensions.h"

namespace ember {

// A description holds no contexts of its own, so it asks the shared instance, while the processor
// looks up the same id in the contexts it was built with.
std::shared_ptr<SceneObject> JumpToBenchActionDescription::GetTarget() const {
  return Contexts::sharedInstance().SceneObjectManager.ById(TargetPointId);
}

std::string JumpToBenchActionDescription::ToString() const {
  return fmt::format("JumpToBench: TargetPoint: {} LocalPoint: {} SitAnimationName: {} Direction: {}", TargetPointId,
                     LocalPointId, SitAnimationName, EnumName(BenchDirection));
}

void JumpToBenchActionDescription::Describe(Fields& fields) {
  fields("TargetPointId", TargetPointId, SceneObjectAttribute{});
  fields("LocalPointId", LocalPointId);
  fields("SitAnimationName", SitAnimationName);
  fields("BenchDirection", BenchDirection);
}

// Another value than the four diagonals, such as West (9), is logged and gives (1, 0, 0), so the
// character gets a fixed facing and the action goes on.
Vec3 JumpToBenchActionProcessor::BenchForward(Direction direction) {
  switch (direction) {
    case Direction::NorthEast:
    case Direction::SouthWest:
    case Direction::NorthWest:
    case Direction::SouthEast:
      return CharactersHelper::GetForwardVectorForDirection(direction);
    default:
      EngineLog::Error(fmt::format(
          "There is only 4 states of bench: NorthEast, NorthWest, SouthWest, SouthEast and you set it to: {}",
          EnumName(direction)));
      return {1, 0, 0};
  }
}

Stream JumpToBenchActionProcessor::Play(AIEntity& entity,
                                        std::shared_ptr<const JumpToBenchActionDescription> description) {
  return Stream::Defer([this, request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    character.SetSitting(true);

    const std::shared_ptr<SceneObject> bench = _contexts.SceneObjectManager.ById(description->TargetPointId);
    if (!bench || !bench->View) throw MissingError("No bench " + description->TargetPointId);
    const IsoObject* seat = bench->View->PointById(description->LocalPointId);
    if (!seat) throw MissingError("No point " + description->LocalPointId + " on " + description->TargetPointId);
    // Without an iso object the move is skipped, but the steps below still run.
    if (IsoObject* walker = character.isoObjectReference().value.Get()) walker->SetPosition(seat->Position());

    CharacterViewInstance* view = character.hasCharacterView() ? character.characterView().value.Get() : nullptr;
    // Without a director the player says so and the sitting ends at once.
    if (!view || !view->Director) return PlayableExtensions::AsObservable(view ? view->Director : nullptr);
    const AssetRef<TimelineAsset> sitting =
        CharacterDescriptionHelper::GetAnimation(*character.character().value, description->SitAnimationName);
    // By now a view and a director are known to exist, so a missing animation counts as a failure
    // that names both the animation and the character, not as a quiet end.
    if (!sitting) {
      throw MissingError(
          fmt::format("No animation {} for {}", description->SitAnimationName, character.character().value->Id));
    }
    view->Director->SetTimeline(sitting);
    view->Director->SetPerformer(view->Animator.Get());
    character.ReplaceForwardVector(BenchForward(description->BenchDirection));
    return PlayableExtensions::AsObservable(view->Director);
  });
}

}  // namespace ember
