/*
 * Assembles the systems that run the characters' actions, and answers small questions about
 * requests for other code.
 */
#include "town/characters/ai/ai_helper.h"

#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/feature.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/ai/ai_systems.h"

namespace ember {

std::unique_ptr<SystemList> AIHelper::CreateAISystems(Contexts& contexts) {
  auto systems = std::make_unique<Feature>("AI");
  systems->Add<InitalizeActionFactorySystem>(contexts);
  // The finish check precedes the pick, so a character freed in this pass can already receive its
  // next request.
  systems->Add<CheckActionFinishSystem>(contexts);
  systems->Add<StartDefaultCharacterBehaviourSystem>(contexts);
  systems->Add<ChangeCurrentActionSystem>(contexts);
  systems->Add<StartActionSystem>(contexts);
  return systems;
}

bool AIHelper::IsActive(const AIEntity& aiEntity) {
  if (!aiEntity.hasTargetCharacter()) return false;
  const Ref<CharactersEntity>& character = aiEntity.targetCharacter().value;
  // Compares identity, not content: a request still in the queue, or one already replaced by
  // another, gives false.
  return character && character->hasCurrentAction() && character->currentAction().value.Get() == &aiEntity;
}

std::shared_ptr<const TimerDescription> AIHelper::Dummy() { return std::make_shared<TimerDescription>(); }

}  // namespace ember
