/// Steps the routines that were started, in the order in which they were. Game code goes through `Behaviour`.
#pragma once

#include <cstdint>
#include <memory>
#include <source_location>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace ember {

class Behaviour;

enum class RoutineLife { WhileActive, UntilDestroyed };

class RunningRoutine final {
 public:
  RunningRoutine(Routine routine, Behaviour& owner, RoutineLife life, std::source_location origin);

  bool IsRunning() const;
  void Stop() { _hasEnded = true; }

 private:
  friend class RoutineScheduler;

  /// Runs to a wait that takes time, or to the end.
  void Run();
  /// Whether it runs on in this tick: counts the tick towards its wait, if it still runs.
  bool IsDue();
  /// Counts this tick towards the wait and says whether that is over.
  bool CountTick();
  bool IsConditionMet() const;
  void Fail();

  Routine _routine;
  Ref<Behaviour> _owner;
  std::uint32_t _epoch;
  RoutineLife _life;
  std::source_location _origin;

  AnyWait _wait;
  std::int64_t _waitBegan = 0;
  double _waited = 0;
  bool _hasEnded = false;
  std::vector<std::weak_ptr<RunningRoutine>> _waiters;
};

class RoutineScheduler final {
 public:
  RoutineHandle Start(Routine routine, Behaviour& owner, RoutineLife life, std::source_location origin);

  void RunTick();
  void RunEndOfFrame();
  /// Frees the frames of ended routines. Never called while one runs.
  void Sweep();

 private:
  void Continue(const std::shared_ptr<RunningRoutine>& routine);

  std::vector<std::shared_ptr<RunningRoutine>> _routines;
};

}  // namespace ember
