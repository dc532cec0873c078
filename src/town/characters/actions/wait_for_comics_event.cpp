/*
 * Completes a stream once the comics player has raised the named event, looking first at the
 * events already called and only then listening for new ones.
 */
#include "town/characters/actions/wait_for_comics_event.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "foundation/log.h"
#include "town/story/comics_player.h"

namespace ember {

void WaitForComicsEvent::Describe(Fields& fields) { fields("EventName", EventName); }

Stream WaitForComicsEventProcessor::Play(AIEntity& /*entity*/, std::shared_ptr<const WaitForComicsEvent> description) {
  return Stream::Create([this, description](const Observer& observer) {
    ComicsPlayer& player = *_contexts.gameUI.comicsPlayer().value;
    const std::string& name = description->EventName;
    Log::Message("Start wait for event: " + name);
    if (player.EventCalled.contains(name)) {
      Log::Message("But this event was called already - make it complete");
      return observer.Complete();
    }
    // Capturing name copies the string, so the handler does not depend on the description when an
    // event comes later.
    player.EventPush.Add(observer.Owner(), [observer, name](const std::string& pushed) {
      // Other events leave the wait running.
      if (!EqualsIgnoringCase(pushed, name)) return;
      Log::Message("Action called: " + name);
      observer.Complete();
    });
  });
}

}  // namespace ember
