/// The story while the town runs: an entity for each quest and each task that was needed so far, and the director's,
/// which holds the tasks that wait to be played. Quests and tasks share one space of ids.
///
/// A task is `Active` (and `New`) when offered, `Started` once paid for, and `Completed` when it has been played.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/common_components.h"
#include "engine/entities/component_table.h"
#include "engine/streams/disposable.h"

namespace ember {

class QuestDirector;
class SceneObject;
class TimelineDirector;
struct QuestDescription;
struct QuestTaskDescription;

struct ParentQuestIdComponent {
  std::string value;

  std::string ToString() const { return "Parent ID: " + value; }
};

struct QuestTaskDescriptionComponent {
  std::shared_ptr<const QuestTaskDescription> value;

  std::string ToString() const;
};

// clang-format off
#define EMBER_QUESTS_COMPONENTS(ROW, DECLARED)                                                                   \
  ROW(Plain, QuestDescription, questDescription, (std::shared_ptr<const QuestDescription>, value))               \
  ROW(Unique, QuestDirector, questDirector, (std::shared_ptr<QuestDirector>, value))                             \
  ROW(Flag, Active)                                                                                              \
  ROW(Plain, ActiveSubscription, activeSubscription, (Disposable, value))                                        \
  ROW(Flag, Completed)                                                                                           \
  DECLARED(Plain, Id, id, (std::string, value))                                                                  \
  ROW(Flag, New)                                                                                                 \
  DECLARED(Plain, ParentQuestId, parentQuestId, (std::string, value))                                            \
  DECLARED(Plain, QuestTaskDescription, questTaskDescription,                                                    \
           (std::shared_ptr<const QuestTaskDescription>, value))                                                 \
  ROW(Plain, ScheduledTasks, scheduledTasks, (std::vector<Ref<QuestsEntity>>, value))                            \
  ROW(Flag, Started)                                                                                             \
  ROW(Plain, TargetObjectCollection, targetObjectCollection, (std::vector<std::shared_ptr<SceneObject>>, value)) \
  ROW(Plain, TargetObjectCollectionNames, targetObjectCollectionNames, (std::vector<std::string>, value))        \
  ROW(Plain, TargetObject, targetObject, (std::shared_ptr<SceneObject>, value))                                  \
  ROW(Plain, TargetObjectName, targetObjectName, (std::string, value))                                           \
  ROW(Plain, TargetTimelineCollection, targetTimelineCollection, (std::vector<Ref<TimelineDirector>>, value))    \
  ROW(Plain, TargetTimelineCollectionNames, targetTimelineCollectionNames, (std::vector<std::string>, value))    \
  ROW(Plain, TargetTimeline, targetTimeline, (Ref<TimelineDirector>, value))                                     \
  ROW(Plain, TargetTimelineName, targetTimelineName, (std::string, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(Quests, EMBER_QUESTS_COMPONENTS)

class QuestsContext final : public QuestsContextBase {
 public:
  using Chapter = std::vector<Ref<QuestsEntity>>;

  QuestsContext();

  Ref<QuestsEntity> GetEntityWithId(std::string_view id) const;
  bool HasQuest(std::string_view id) const { return static_cast<bool>(GetEntityWithId(id)); }
  /// As `GetEntityWithId`, but on a miss first makes the entities of the quest that the configuration has for the id.
  Ref<QuestsEntity> ById(const std::string& id);
  /// The day of a task, from 1. It is 1 for an unknown task too, and -1 while no scene has a quest configuration.
  int WhichDayIsQuest(std::string_view id) const;

  /// Whether a task has been paid for and is not yet played to its end.
  bool IsPlaying() const { return !_started.IsEmpty(); }
  /// Whether the director's queue holds a task that waits to play.
  bool HasTasksWaiting() const;
  std::string GetStartedQuestId() const;

  /// Files a task in the chapter of its `ParentQuestId`, if it has one.
  void AddQuestEntity(QuestsEntity& task);
  /// A quest's tasks in the order of filing; null for a quest that has none.
  const Chapter* GetChapter(std::string_view chapterId) const;
  void ClearChapters() { _chapters.clear(); }

 private:
  EntityGroup<QuestsEntity>& _started;
  std::map<std::string, Chapter, std::less<>> _chapters;
};

}  // namespace ember
