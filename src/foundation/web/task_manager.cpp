/*
 * Runs queued routines one after another by chaining them through feedback. AddTask queues a task
 * or, for an interrupt, begins it at once; Begin makes it current and subscribes Restore, which
 * begins the next one when the routine ends. A stopped task gives no feedback, so after Break the
 * queue moves on when Restore is called or an interrupt ends.
 */
#include "foundation/web/task_manager.h"

#include "engine/core/error.h"
#include "foundation/coroutine_helper.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

Behaviour& LastingHost() {
  if (MusicPlayer* player = MusicPlayer::SharedInstance->Get()) return *player;
  return CoroutineHelper::Instance();
}

}  // namespace

class TaskManager::Task final : public ITask, public std::enable_shared_from_this<Task> {
 public:
  Task(Routine taskAction, TaskPriorityEnum priority) : _taskPriority(priority), _taskAction(std::move(taskAction)) {}

  TaskPriorityEnum Priority() const override { return _taskPriority; }

  void Start() override {
    if (std::exchange(_hasStarted, true)) return;
    _coroutine = _coroutineHost->StartRoutine(Run(shared_from_this()));
    // Stopped by its own first step, when there was no handle yet.
    if (_isStopped) _coroutine.Stop();
  }

  ITask& Subscribe(std::function<void()> feedback) override {
    if (feedback) _feedback.push_back(std::move(feedback));
    return *this;
  }

  void Stop() override {
    _isStopped = true;
    _coroutine.Stop();
  }

 private:
  // Holding the task by shared pointer keeps it alive while its routine runs, even if the manager
  // has let go of it.
  static Routine Run(std::shared_ptr<Task> task) {
    try {
      co_await std::move(task->_taskAction);
    } catch (...) {
      ReportCurrentError("a queued task");
    }
    if (task->_isStopped) co_return;
    // The list is moved out first, so feedback that subscribes more can't disturb the loop.
    for (const auto& feedback : std::exchange(task->_feedback, {})) Guard("a queued task's feedback", feedback);
  }

  TaskPriorityEnum _taskPriority;
  std::vector<std::function<void()>> _feedback;
  Ref<Behaviour> _coroutineHost = LastingHost();
  RoutineHandle _coroutine;
  Routine _taskAction;
  bool _hasStarted = false;
  bool _isStopped = false;
};

void TaskManager::AddTask(Routine taskAction, std::function<void()> callback, TaskPriorityEnum taskPriority) {
  const auto task = std::make_shared<Task>(std::move(taskAction), taskPriority);
  // Subscribed before Begin adds Restore, so the callback runs while its task is still the current
  // one.
  task->Subscribe(std::move(callback));

  if (taskPriority == TaskPriorityEnum::Interrupt) {
    if (_currentTask && _currentTask->Priority() != TaskPriorityEnum::Interrupt) _currentTask->Stop();
    Begin(task);
    return;
  }
  // A High task goes ahead of earlier High ones too: adding H1 and then H2 to a queue of A, B
  // gives H2, H1, A, B.
  _tasks.insert(taskPriority == TaskPriorityEnum::High ? _tasks.begin() : _tasks.end(), task);
  if (!_currentTask) Restore();
}

void TaskManager::Break() {
  if (_currentTask) _currentTask->Stop();
}

void TaskManager::Restore() {
  _currentTask.reset();
  if (_tasks.empty()) return;
  std::shared_ptr<ITask> next = std::move(_tasks.front());
  // Taken off the queue before it begins, since a routine that ends in its first step calls
  // Restore again from within Begin.
  _tasks.pop_front();
  Begin(std::move(next));
}

// The stopped task stays current, so a Default or High task added afterwards waits until Restore.
void TaskManager::Clear() {
  Break();
  _tasks.clear();
}

void TaskManager::Begin(std::shared_ptr<ITask> task) {
  _currentTask = task;
  // The feedback can outlive the manager, hence the reference that is tested before use.
  task->Subscribe([self = Ref<TaskManager>(this)] {
    if (self) self->Restore();
  });
  task->Start();
}

}  // namespace ember
