/// Turns quests into entities, and answers small questions about tasks and their steps.
#pragma once

#include <memory>

#include "town/quests/quest_description.h"

namespace ember {

class QuestsContext;
class QuestsEntity;

class QuestHelper final {
 public:
  /// A step that names one of these has left its timeline or its object unset.
  static constexpr const char* DefaultTimelineId = "_FakeTimelineId";
  static constexpr const char* DefaultObjectId = "_DefaultObjectId";
  /// The preference by which a developer chooses the active task.
  static constexpr const char* ActiveQuestKey = "TestActiveQuest";

  /// Makes the quest's entity, which it returns, and one for each task. None of their ids may have an entity yet.
  /// Without a description the entity stays empty.
  static QuestsEntity& ParseDescription(QuestsContext& questsContext,
                                        std::shared_ptr<const QuestDescription> description);

  static bool IsAutoStart(const QuestTaskDescription& task) { return task.Has(QuestType::AutoStart); }
  static bool IsInvisibleInQuestWindow(const QuestTaskDescription& task) {
    return task.Has(QuestType::InvisibleInQuestWindow);
  }
  static bool IsWaitLevel(const QuestTaskDescription& task) { return task.Has(QuestType::WaitLevel); }
  static bool IsWaitForAlone(const QuestTaskDescription& task) { return task.Has(QuestType::WaitForAlone); }
  static bool IsQuestInActiveList(const QuestTaskDescription& task) { return task.Has(QuestType::QuestInActiveList); }
  static bool IsStrongMatch3Level(const QuestTaskDescription& task) { return task.Has(QuestType::StrongMatch3Level); }

  static bool IsAsync(const QuestPostActionDescription& description);
  static bool IsSync(const QuestPostActionDescription& description);
};

}  // namespace ember
