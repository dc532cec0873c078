/*
 * Plays timelines on a character's view, either a counted number of times or as a loop that
 * outlives its action. Both processors do their work when the stream is subscribed: they set the
 * camera and sitting flags, find the timeline by name in the character's description, then prepare
 * the view's director and start it. An unknown timeline is logged and skipped, whereas playing a
 * known one without a view or a director throws MissingError.
 */
#include "town/characters/actions/animation_actions.h"

#include <fmt/format.h>

#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"
#include "town/quests/playable_extensions.h"

namespace ember {
namespace {

CharacterViewInstance& ViewOf(const CharactersEntity& character) {
  // The component may be absent or may hold an empty pointer, so both are tested; callers can then
  // use the reference without a check of their own.
  if (!character.hasCharacterView() || !character.characterView().value) {
    throw MissingError(fmt::format("{} has no view", character.character().value->Id));
  }
  return *character.characterView().value;
}

/// The timeline, or none after logging that the character lacks it.
AssetRef<TimelineAsset> FindAnimation(const CharactersEntity& character, const std::string& name) {
  AssetRef<TimelineAsset> timeline = CharacterDescriptionHelper::GetAnimation(*character.character().value, name);
  if (!timeline) EngineLog::Error(fmt::format("No animation {} for {}", name, character.character().value->Id));
  return timeline;
}

/// Has the character's animator show the timeline's own tracks, at that speed.
TimelineDirector& Perform(CharacterViewInstance& view, float speed) {
  // The director is required, the animator is not: without an animator there is simply no speed to
  // set.
  if (!view.Director) throw MissingError("The character's view has no director");
  view.Director->SetPerformer(view.Animator.Get());
  if (view.Animator) view.Animator->speed = speed;
  return *view.Director;
}

/// A timeline is called by its file's name.
std::string_view TimelineName(const AssetRef<TimelineAsset>& timeline) {
  const std::string_view path = timeline.Name();
  // Without a slash rfind gives npos, and npos + 1 wraps round to 0, so a bare name is kept whole;
  // "town/idle" gives "idle".
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::string AnimationDescription::ToString() const {
  return fmt::format("AnimationDesc: {} Repeat: {} Speed: {} ForceUnSit: {}", AnimationName, Repeat, Speed, Sit);
}

void AnimationDescription::Describe(Fields& fields) {
  fields("LookToCamera", LookToCamera);
  fields("AnimationName", AnimationName);
  fields("Repeat", Repeat);
  fields("Speed", Speed);
  fields("Sit", Sit);
  fields("CommonCoeffSpeed", CommonCoeffSpeed);
}

std::string AnimationLoopDescription::ToString() const {
  return fmt::format("AnimationLoop: {} State: {}", AnimationName, State);
}

void AnimationLoopDescription::Describe(Fields& fields) {
  fields("LookToCamera", LookToCamera);
  fields("AnimationName", AnimationName);
  fields("State", State);
  fields("Sit", Sit);
  fields("CommonCoeffSpeed", CommonCoeffSpeed);
}

AssetRef<TimelineAsset> CharacterDescriptionHelper::GetAnimation(const CharacterDescription& characterDescription,
                                                                 std::string_view name) {
  for (const AssetRef<TimelineAsset>& timeline : characterDescription.Animations) {
    // An empty slot in the list is passed over, as it has no name to compare.
    if (timeline && TimelineName(timeline) == name) return timeline;
  }
  return {};
}

Stream AnimationActionProcessor::Play(AIEntity& entity, std::shared_ptr<const AnimationDescription> description) {
  // Defer puts off reading the character until subscription, so in a composite this sees what the
  // earlier actions left behind. The shared pointer keeps the description alive for as long as the
  // stream may need it.
  return Stream::Defer([request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    character.SetLookToCamera(description->LookToCamera);
    character.SetSitting(description->Sit);

    // Stays as constructed when the timeline is missing or Repeat is 0 or less, which leaves only
    // the closing step below.
    Stream plays;
    if (const AssetRef<TimelineAsset> timeline = FindAnimation(character, description->AnimationName)) {
      CharacterViewInstance& view = ViewOf(character);
      // The two factors multiply: a Speed of 1.5 and a CommonCoeffSpeed of 2 run the animator at
      // 3. This happens before Repeat is looked at, so even a Repeat of 0 changes the speed.
      Perform(view, description->Speed * description->CommonCoeffSpeed);
      if (description->Repeat > 0) {
        plays = PlayableExtensions::PlayAsObservable(view.Director, timeline).Repeat(description->Repeat);
      }
    }
    // Only an animation that has played to its end lets go of the camera.
    return plays.Then(Stream::Do([character = Ref<CharactersEntity>(character)] {
      // The character may be gone by the time the animation ends, hence the test. The flag is
      // cleared whether or not this action had set it.
      if (character) character->SetLookToCamera(false);
    }));
  });
}

Stream AnimationLoopActionProcessor::Play(AIEntity& entity,
                                          std::shared_ptr<const AnimationLoopDescription> description) {
  return Stream::Do([request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    character.SetLookToCamera(description->LookToCamera);
    character.SetSitting(description->Sit);
    CharacterViewInstance& view = ViewOf(character);
    // Stopping ignores AnimationName, but the camera and sitting flags above have been applied all
    // the same. A view without a director has nothing to stop, so that is no error here.
    if (!description->State) {
      if (view.Director) {
        view.Director->Stop();
        view.Director->SetTimeline({});
      }
      return;
    }
    const AssetRef<TimelineAsset> timeline = FindAnimation(character, description->AnimationName);
    // An unknown name leaves the director untouched, so whatever it played before goes on.
    if (!timeline) return;
    // A loop has no Speed of its own; the common coefficient alone sets the animator's.
    TimelineDirector& director = Perform(view, description->CommonCoeffSpeed);
    director.SetTimeline(timeline);
    director.Play(timeline, TimelineWrap::Loop);
  });
}

}  // namespace ember
