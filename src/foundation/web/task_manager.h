/// Runs routines one at a time, from a queue with priorities. A routine that fails is logged and counts as ended.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/routines/routine.h"

namespace ember {

enum class TaskPriorityEnum {
  /// Waits behind the others.
  Default,
  /// Waits ahead of the others.
  High,
  /// Starts at once, and drops the current task unless that is an interrupt too.
  Interrupt,
};

class ITask {
 public:
  virtual ~ITask() = default;

  virtual TaskPriorityEnum Priority() const = 0;
  /// Only the first call counts.
  virtual void Start() = 0;
  /// `feedback` runs when the routine has ended, after what was subscribed earlier.
  virtual ITask& Subscribe(std::function<void()> feedback) = 0;
  /// For good, and without feedback.
  virtual void Stop() = 0;
};

class TaskManager final : public Object {
 public:
  /// `callback` may be empty.
  void AddTask(Routine taskAction, std::function<void()> callback,
               TaskPriorityEnum taskPriority = TaskPriorityEnum::Default);

  /// Stops the current task. It stays current, so the queue stands until `Restore`.
  void Break();
  /// Goes on to the next waiting task.
  void Restore();
  /// As `Break`, and forgets the waiting tasks.
  void Clear();

  /// Null when idle.
  ITask* CurrentTask() const { return _currentTask.get(); }

 private:
  class Task;

  void Begin(std::shared_ptr<ITask> task);

  std::shared_ptr<ITask> _currentTask;
  std::deque<std::shared_ptr<ITask>> _tasks;
};

}  // namespace ember
