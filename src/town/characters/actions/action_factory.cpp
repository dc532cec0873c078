/*
 * Finds the processor for a request's action description, builds its stream and subscribes to it.
 * CreateRun ties the subscription to an ActionRun, which the request keeps and the end of the
 * action marks as finished.
 */
#include "town/characters/actions/action_factory.h"

#include <fmt/format.h>

#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "town/characters/actions/action_run.h"

namespace ember {

CharactersEntity& CharacterOf(const AIEntity& request) {
  if (!request.hasTargetCharacter() || !request.targetCharacter().value) {
    throw MissingError("The action has no character");
  }
  return *request.targetCharacter().value;
}

Stream ActionFactory::GetObservable(AIEntity& ai,
                                    std::shared_ptr<const ICharacterActionDescription> description) const {
  if (!description) {
    EngineLog::Error("No registered for type: null");
    return DummyAction();
  }
  // Looks up the object's runtime class, so a description derived from a registered class is not
  // found under its base.
  const auto processor = _values.find(typeid(*description));
  if (processor == _values.end()) {
    EngineLog::Error(fmt::format("No registered for type: {}", TypeName(typeid(*description))));
    return DummyAction();
  }
  return processor->second->Create(ai, std::move(description));
}

void ActionFactory::CreateRun(AIEntity& ai, CharactersEntity& character) {
  const Stream action = GetObservable(ai, ai.actionDescription().value);
  auto run = std::make_shared<ActionRun>();
  // The handler shares ownership of the run, so it can mark it finished whenever the action ends.
  // The character is checked at that moment, since it may be gone by then.
  const auto finish = [run, character = Ref<CharactersEntity>(character)] {
    if (character) character->ReplaceLastReactionTime(static_cast<float>(GameTime::Now()));
    run->IsFinished = true;
    run->Link = {};
  };
  // An action that ends while it is being subscribed has finished before its link is kept, and keeps it all the same.
  run->Link = action.Finally(finish).Subscribe(this);
  // Comes last: if building the stream throws, the request gets no run, and an action that ended
  // during subscription arrives already finished.
  ai.AddActionRun(std::move(run));
}

}  // namespace ember
