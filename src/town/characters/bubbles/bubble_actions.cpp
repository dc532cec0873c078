/*
 * Carries out requests to show or hide speech by working on the scheduler of the character's
 * bubble. The two show processors hand Schedule a function that adds one clip, while hiding sets a
 * flag and waits for the scheduler's end signal. The bubble is looked up inside the stream, not
 * when Play is called, so it has to exist only by the time the stream runs.
 */
#include "town/characters/bubbles/bubble_actions.h"

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_description.h"

namespace ember {
namespace {

// Throws when the character has no bubble component or an empty one, so callers use the result
// without a check.
SpeechBubble& BubbleOf(const AIEntity& request) {
  CharactersEntity& character = CharacterOf(request);
  if (!character.hasSpeechBubble() || !character.speechBubble().value) {
    throw MissingError(fmt::format("{} has no speech bubble", character.character().value->Id));
  }
  return *character.speechBubble().value;
}

/// Brings the bubble out and hands it a clip, then ends: the bubble plays it on its own.
Stream Schedule(AIEntity& entity, std::function<void(SpeechBubbleScheduler&)> add) {
  // The stream can outlive this call, so it owns what it needs: a Ref to the request and the moved
  // function.
  return Stream::Create([request = Ref<AIEntity>(entity), add = std::move(add)](const Observer& observer) {
    SpeechBubble& bubble = BubbleOf(*request);
    // Spawn hands bubbles out inactive, and the director needs an active node to play the clip.
    bubble.GetNode().SetActive(true);
    add(bubble.Scheduler());
    // A value goes out before the end, for subscribers that wait for a value and not just for
    // completion.
    observer.Next();
    observer.Complete();
  });
}

}  // namespace

std::string ShowTextDescription::ToString() const {
  return fmt::format("{}: LocalizationKey: {} Delay: {}", "ShowTextDescription", LocalizationKey, Delay);
}

void ShowTextDescription::Describe(Fields& fields) {
  fields("Delay", Delay);
  fields("LocalizationKey", LocalizationKey, LocalizationKeyAttribute{});
}

std::string ShowIconDescription::ToString() const {
  return fmt::format("{}: SpriteId: {} Delay: {}", "ShowIconDescription", SpriteId, Delay);
}

void ShowIconDescription::Describe(Fields& fields) {
  fields("SpriteId", SpriteId, SpriteObjectAttribute{});
  fields("Delay", Delay);
}

Stream ShowTextActionProcessor::Play(AIEntity& entity, std::shared_ptr<const ShowTextDescription> description) {
  return Schedule(entity, [this, description](SpeechBubbleScheduler& scheduler) {
    const Ref<LocalizationWrapper> localization = _contexts.Localization();
    // Without a localization the key itself is shown. The text is resolved when the clip is
    // queued, so a later change of language does not alter a clip already waiting.
    std::string text =
        localization ? localization->GetText(description->LocalizationKey, "") : description->LocalizationKey;
    scheduler.AddTextToSchedule(std::move(text), description->Delay);
  });
}

Stream ShowIconActionProcessor::Play(AIEntity& entity, std::shared_ptr<const ShowIconDescription> description) {
  return Schedule(entity, [this, description](SpeechBubbleScheduler& scheduler) {
    scheduler.AddIconToSchedule(_contexts.SpriteManager().ById(description->SpriteId), description->Delay);
  });
}

Stream HideBubbleActionProcessor::Play(AIEntity& entity, std::shared_ptr<const HideBubbleDescription> /*description*/) {
  return Stream::Create([request = Ref<AIEntity>(entity)](const Observer& observer) {
    SpeechBubble& bubble = BubbleOf(*request);
    // A bubble that never came out still plays its way out, which only an active director can.
    bubble.GetNode().SetActive(true);
    // Only asks for the end; the scheduler decides when it is reached, so this action stays open
    // until then.
    bubble.Scheduler().IsEnding = true;
    // First takes a single end signal, so the action is over after one even if the bubble is used
    // again later.
    bubble.Scheduler().Ended().First().Subscribe(observer.Owner(), observer.Relay());
  });
}

}  // namespace ember
