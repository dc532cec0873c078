/*
 * Creates the entities of a quest and its tasks, tying each task to the quest by the parent's id,
 * and tells asynchronous post actions from synchronous ones.
 */
#include "town/quests/quest_helper.h"

#include "ecs/contexts/quests_context.h"

namespace ember {
namespace {

// Tests for a shared bit, not for equality, so a type that carries further bits still counts as
// its kind.
bool IsOfKind(const QuestPostActionDescription& description, QuestActionType kind) {
  return (static_cast<int>(description.Type()) & static_cast<int>(kind)) != 0;
}

}  // namespace

QuestsEntity& QuestHelper::ParseDescription(QuestsContext& questsContext,
                                            std::shared_ptr<const QuestDescription> description) {
  QuestsEntity& quest = questsContext.CreateEntity();
  // The entity already exists at this point, so the caller gets a valid reference even without a
  // description, but one that has no id to be found by.
  if (!description) return quest;
  quest.AddQuestDescription(description);
  quest.AddId(description->Id);
  for (const std::shared_ptr<const QuestTaskDescription>& taskDescription : description->Tasks) {
    QuestsEntity& task = questsContext.CreateEntity();
    task.AddQuestTaskDescription(taskDescription);
    task.AddId(taskDescription->Id);
    task.AddParentQuestId(description->Id);
    questsContext.AddQuestEntity(task);
  }
  return quest;
}

bool QuestHelper::IsAsync(const QuestPostActionDescription& description) {
  return IsOfKind(description, QuestActionType::Async);
}

bool QuestHelper::IsSync(const QuestPostActionDescription& description) {
  return IsOfKind(description, QuestActionType::Sync);
}

}  // namespace ember
