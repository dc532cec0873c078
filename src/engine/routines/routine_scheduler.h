/// Steps the routines that were started, in the order in which they were. Game code goes through `Behaviour`.
#pragma once

#include <cstdint>
#include <memory>
#include <source_location>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/skipped_ticks.h"

namespace ember {

class Behaviour;

enum class RoutineLife { WhileActive, UntilDestroyed };

/// A routine that still runs, as a report of what keeps a scene busy tells it.
struct RunningRoutineInfo {
  const Behaviour* owner = nullptr;
  /// Where it was started.
  std::source_location origin;
  /// What it waits for now, in a few words.
  const char* waitsFor = "";
};

class RunningRoutine final {
 public:
  RunningRoutine(Routine routine, Behaviour& owner, RoutineLife life, std::source_location origin);

  bool IsRunning() const;
  void Stop();
  RunningRoutineInfo Info() const;

 private:
  friend class RoutineScheduler;

  /// Runs to a wait that takes time, or to the end.
  void Run();
  /// Whether it runs on in this tick: counts the tick towards its wait, if it still runs.
  bool IsDue();
  /// Counts this tick towards the wait and says whether that is over.
  bool CountTick();
  /// The first tick in which a wait for time can be over, if each tick adds what this one did; 0 for a wait that is
  /// looked at in every tick.
  std::int64_t NextLook();
  /// The first tick in which game time can have reached the mark, if each tick adds what this one did.
  static std::int64_t NextLookAt(GameTimeReaches reaches);
  bool IsConditionMet() const;
  /// What one tick that it is passed over in adds to a wait for time; 0 for any other wait.
  double Pace() const;
  void Fail();

  // What a tick reads of a routine that it looks at comes first, within the first lines of its block.
  bool _hasEnded = false;
  RoutineLife _life;
  std::uint32_t _epoch;
  Ref<Behaviour> _owner;
  std::int64_t _waitBegan = 0;
  AnyWait _wait;
  double _waited = 0;
  /// A wait for time leaves out of `_waited` the ticks in which it was not looked at, until it is next looked at.
  SkippedTicks _skipped;

  Routine _routine;
  std::source_location _origin;
  std::vector<std::weak_ptr<RunningRoutine>> _waiters;
};

class RoutineScheduler final {
 public:
  RoutineHandle Start(Routine routine, Behaviour& owner, RoutineLife life, std::source_location origin);

  void RunTick();
  void RunEndOfFrame();
  /// The routines that still run, in the order in which they were started.
  std::vector<RunningRoutineInfo> Running() const;
  /// Told as an owner stops all of its own, and as owners are destroyed.
  void NoteEnding() { _mayHaveEnded = true; }
  /// Told as a routine is stopped or runs to its end.
  void NoteStopped(const RunningRoutine& routine) { _stopped.push_back(&routine); }
  /// Frees the frames of ended routines, if any may have ended since it last did. Never called while one runs.
  void Sweep();

 private:
  void Continue(const std::shared_ptr<RunningRoutine>& routine);

  std::vector<std::shared_ptr<RunningRoutine>> _routines;
  /// By position: the first tick in which each is looked at again. A routine that waits for time is passed over until
  /// then without being read, which spares a tick a visit to each of them.
  std::vector<std::int64_t> _looks;
  /// What the last tick added to game time: one that adds something else has every routine looked at.
  float _delta = 0;
  /// Whether a routine has come to a wait for the end of the frame since the list was last looked through for them:
  /// most ticks have none, and are spared a visit to every routine.
  bool _mayWaitForEndOfFrame = false;
  /// Whether a routine may have ended since the last sweep: most ticks end none, and are spared a visit to every
  /// routine and its owner.
  bool _mayHaveEnded = false;
  /// Those stopped since the last sweep. While no owner has stopped or gone, a sweep looks for these alone, which
  /// spares it a visit to every routine and its owner.
  std::vector<const RunningRoutine*> _stopped;
  /// What a sweep works through, kept with their storage for the next, as most ticks stop a routine or two.
  std::vector<const RunningRoutine*> _stoppedBeingSwept;
  std::vector<std::shared_ptr<RunningRoutine>> _endedBuffer;
  /// Beyond this many, looking through the whole list costs less than searching it for each.
  static constexpr std::size_t kMostStoppedLookedFor = 16;
};

}  // namespace ember
