/*
 * Answers which quest or task has an id, what is being played or waits, and which tasks form a
 * chapter. Ids go through an index and playing tasks through the `Started` group, both set up in
 * the constructor. Chapters are a separate map that holds only what `AddQuestEntity` has filed.
 */
#include "ecs/contexts/quests_context.h"

#include "town/quests/quest_description.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Quests, EMBER_QUESTS_COMPONENTS)

std::string QuestTaskDescriptionComponent::ToString() const {
  return "QuestTaskDesc: " + (value ? value->ToString() : std::string());
}

QuestsContext::QuestsContext() : _started(Group(QuestsMatcher::Started())) {
  AddPrimaryIndex<IdComponent>(QuestsComponentsLookup::Id);
}

Ref<QuestsEntity> QuestsContext::GetEntityWithId(std::string_view id) const {
  return FindByKey(QuestsComponentsLookup::Id, id);
}

std::string QuestsContext::GetStartedQuestId() const {
  // With several started tasks this takes the group's first. The fallback text is not empty, so
  // ask `IsPlaying` rather than testing for an empty id.
  return IsPlaying() ? _started.Entities()[0].id().value : "WTF? NoQuestId";
}

bool QuestsContext::HasTasksWaiting() const {
  if (!hasQuestDirector()) return false;
  const QuestsEntity& director = *questDirectorEntity();
  return director.hasScheduledTasks() && !director.scheduledTasks().value.empty();
}

void QuestsContext::AddQuestEntity(QuestsEntity& task) {
  if (task.hasParentQuestId()) _chapters[task.parentQuestId().value].push_back(task);
}

const QuestsContext::Chapter* QuestsContext::GetChapter(std::string_view chapterId) const {
  const auto found = _chapters.find(chapterId);
  // The pointer leads into the map and is valid until `ClearChapters`; filing tasks in other
  // chapters does not move it.
  return found == _chapters.end() ? nullptr : &found->second;
}

}  // namespace ember
