/*
 * Creates the entity for a character's action, with its description and priority, and queues it
 * when the character can take it.
 */
#include "ecs/contexts/ai_context.h"

#include "ecs/contexts/characters_context.h"
#include "engine/core/error.h"
#include "town/characters/character_action_queue.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(AI, EMBER_AI_COMPONENTS)

AIEntity& AIContext::Create(std::shared_ptr<const ICharacterActionDescription> characterActionDescription,
                            float priority, Ref<CharactersEntity> character) {
  // Checked before `CreateEntity`, so a refused call leaves no half-made entity behind.
  if (!characterActionDescription) {
    throw MissingError(
        "characterActionDescription: CharacterActionDescription is null. Use Dummy one if you need no description");
  }
  AIEntity& action = CreateEntity();
  action.AddActionDescription(std::move(characterActionDescription));
  action.AddPriority(priority);
  // Otherwise the action is still returned, but with no queue and no target. `Add` receives it
  // with description and priority set, while the target follows only afterwards.
  if (character && character->hasCharacter() && character->hasAIQueue()) {
    character->aIQueue().value->Add(action);
    action.AddTargetCharacter(character);
  }
  return action;
}

}  // namespace ember
