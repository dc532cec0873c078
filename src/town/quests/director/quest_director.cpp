#include "town/quests/director/quest_director.h"

#include "ecs/contexts/quests_context.h"
#include "engine/core/error.h"
#include "foundation/log.h"
#include "town/quests/director/quest_action_factory.h"
#include "town/quests/quest_description.h"

namespace ember {

QuestDirector::QuestDirector(Contexts& contexts, std::shared_ptr<const QuestActionFactory> questActionFactory)
    : _contexts(contexts), _questActionFactory(std::move(questActionFactory)) {}

Stream QuestDirector::Play(QuestsEntity& questsEntity) const {
  if (!questsEntity.hasQuestTaskDescription() || !questsEntity.questTaskDescription().value) {
    throw EngineError("QuestEntity should have QuestTaskDescription component");
  }
  const QuestTaskDescription& task = *questsEntity.questTaskDescription().value;
  if (task.PostActions.empty()) {
    Log::MessageErrorFormat("No actions for task: {0}", task.Id);
    return {};
  }
  std::vector<Stream> steps;
  for (const auto& description : task.PostActions) _questActionFactory->AppendSteps(questsEntity, description, steps);
  return Stream::Concat(std::move(steps));
}

}  // namespace ember
