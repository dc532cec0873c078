/// Turns quests into entities, and answers small questions about tasks and their steps.
#pragma once

#include <memory>
#include <string>

#include "town/quests/quest_description.h"

namespace ember {

class ActiveQuestsStateData;
class ConfigurableRoot;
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

  /// A task that the player pays for in the window: active, not the video quest, and none of automatic, invisible,
  /// waiting for a level or bound to one.
  static bool IsOrdinaryTask(const QuestsEntity& task);

  /// Sets `Active` and `Started` on the tasks of the saved state, and drops the ids that are completed or unknown.
  static void MakeActive(QuestsContext& questsContext, ActiveQuestsStateData& activeQuestsStateData,
                         const ConfigurableRoot* configurable);
  /// Sets or clears `Completed` on every task entity after the saved state.
  static void MarkCompletedQuests(QuestsContext& contextsQuests, const ActiveQuestsStateData& activeQuestsStateData);

  /// The first start and the first completion of a task are each recorded once, in the preferences and in analytics.
  static void QuestCanBeStarted(const std::string& id);
  static void QuestCompleted(const std::string& id, int starsSpent, int starsBallance);

  static bool IsAsync(const QuestPostActionDescription& description);
  static bool IsSync(const QuestPostActionDescription& description);
};

}  // namespace ember
