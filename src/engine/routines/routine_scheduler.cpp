#include "engine/routines/routine_scheduler.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

bool RoutineHandle::IsRunning() const {
  const std::shared_ptr<RunningRoutine> routine = _routine.lock();
  return routine && routine->IsRunning();
}

void RoutineHandle::Stop() const {
  if (const std::shared_ptr<RunningRoutine> routine = _routine.lock()) routine->Stop();
}

RunningRoutine::RunningRoutine(Routine routine, Behaviour& owner, RoutineLife life, std::source_location origin)
    : _life(life), _epoch(owner._routineEpoch), _owner(&owner), _routine(std::move(routine)), _origin(origin) {
  if (life == RoutineLife::WhileActive) owner._mayRunActiveRoutines = true;
}

bool RunningRoutine::IsRunning() const {
  if (_hasEnded) return false;
  const Behaviour* owner = _owner.Get();
  return owner && (_life == RoutineLife::UntilDestroyed || owner->_routineEpoch == _epoch);
}

void RunningRoutine::Stop() {
  _hasEnded = true;
  Service<RoutineScheduler>().NoteStopped(*this);
}

RunningRoutineInfo RunningRoutine::Info() const {
  struct WaitName {
    const char* operator()(const NextFrame&) const { return "the next frame"; }
    const char* operator()(const EndOfFrame&) const { return "the end of the frame"; }
    const char* operator()(const Seconds&) const { return "game time"; }
    const char* operator()(const RealSeconds&) const { return "real time"; }
    const char* operator()(const GameTimeReaches&) const { return "a moment of game time"; }
    const char* operator()(const WaitUntil&) const { return "a condition"; }
    const char* operator()(const RoutineHandle&) const { return "another routine"; }
  };
  return {.owner = _owner.Get(), .origin = _origin, .waitsFor = std::visit(WaitName{}, _wait)};
}

void RunningRoutine::Run() {
  try {
    while (_routine.Advance(this) && IsRunning()) {
      _wait = std::move(_routine._frame.promise().wait);
      _waitBegan = GameTime::Frame();
      _waited = 0;
      _skipped.CountFrom(_waitBegan, Pace());
      if (!IsConditionMet()) return;
    }
    Stop();
  } catch (...) {
    Fail();
  }
}

bool RunningRoutine::CountTick() {
  const std::int64_t frame = GameTime::Frame();
  if (_waitBegan == frame) return false;
  const auto* seconds = std::get_if<Seconds>(&_wait);
  const auto* realSeconds = std::get_if<RealSeconds>(&_wait);
  if (seconds || realSeconds) {
    // The ticks that passed it over add what they would have, one by one, as if it had been looked at in each.
    const double running = seconds ? static_cast<double>(GameTime::Delta()) : kTickSeconds;
    _skipped.CountThrough(frame, running, [this](double time) { _waited += time; });
    return HasElapsed(_waited, seconds ? seconds->value : realSeconds->value);
  }
  try {
    return std::holds_alternative<NextFrame>(_wait) || IsConditionMet();
  } catch (...) {
    Fail();
    return false;
  }
}

bool RunningRoutine::IsDue() {
  // A wait for time is counted before the owner is looked at, which spares a routine that is still waiting that visit;
  // one that has ended never runs again, so what it counts then does not matter. A condition may read its owner, and
  // is asked only while the routine runs.
  if (std::holds_alternative<NextFrame>(_wait) || std::holds_alternative<Seconds>(_wait) ||
      std::holds_alternative<RealSeconds>(_wait)) {
    return CountTick() && IsRunning();
  }
  return IsRunning() && CountTick();
}

std::int64_t RunningRoutine::NextLook() {
  if (const auto* reaches = std::get_if<GameTimeReaches>(&_wait)) return NextLookAt(*reaches);
  const auto* seconds = std::get_if<Seconds>(&_wait);
  const auto* realSeconds = std::get_if<RealSeconds>(&_wait);
  if (!seconds && !realSeconds) return 0;
  // It has just been looked at, so it counts from this tick, at the pace that this tick sets.
  const double pace = Pace();
  const std::int64_t frame = GameTime::Frame();
  _skipped.CountFrom(frame, pace);
  const double length = seconds ? seconds->value : realSeconds->value;
  return frame +
         SkippedTicks::TicksUntil(_waited, pace, [length](double waited) { return HasElapsed(waited, length); });
}

std::int64_t RunningRoutine::NextLookAt(GameTimeReaches reaches) {
  // The clock adds the unrounded step of the time scale, which this tick's delta only rounds: a margin far wider than
  // what that rounding can add up to keeps the look from coming late, and at worst makes one too early.
  constexpr double kMargin = 1e-3;
  const double step = GameTime::Delta();
  return GameTime::Frame() + SkippedTicks::TicksUntil(GameTime::Now(), step,
                                                      [reaches](double now) { return now + kMargin >= reaches.value; });
}

double RunningRoutine::Pace() const {
  if (std::holds_alternative<Seconds>(_wait)) return GameTime::Delta();
  return std::holds_alternative<RealSeconds>(_wait) ? kTickSeconds : 0;
}

bool RunningRoutine::IsConditionMet() const {
  if (const auto* condition = std::get_if<WaitUntil>(&_wait)) return condition->IsOver();
  if (const auto* reaches = std::get_if<GameTimeReaches>(&_wait)) return GameTime::Now() >= reaches->value;
  const auto* other = std::get_if<RoutineHandle>(&_wait);
  return other && !other->IsRunning();
}

void RunningRoutine::Fail() {
  Stop();
  const std::string owner = _owner ? _owner->GetNode().Path() : "a destroyed node";
  ReportCurrentError(fmt::format("the routine started at {}:{} on {}", _origin.file_name(), _origin.line(), owner));
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour& owner, RoutineLife life,
                                      std::source_location origin) {
  const auto running = std::make_shared<RunningRoutine>(std::move(routine), owner, life, origin);
  _routines.push_back(running);
  _looks.push_back(0);
  Continue(running);
  return RoutineHandle(running);
}

void RoutineScheduler::RunTick() {
  const std::int64_t frame = GameTime::Frame();
  // While the time scale changes, every wait for time is counted in the tick that brings the change.
  const bool isRescaled = GameTime::Delta() != _delta;
  _delta = GameTime::Delta();
  // By index, because routines start others; those wait for the next tick.
  for (std::size_t index = 0, count = _routines.size(); index < count; ++index) {
    if (!isRescaled && _looks[index] > frame) continue;
    if (_routines[index]->IsDue()) Continue(std::shared_ptr(_routines[index]));
    _looks[index] = _routines[index]->NextLook();
  }
}

std::vector<RunningRoutineInfo> RoutineScheduler::Running() const {
  std::vector<RunningRoutineInfo> running;
  for (const auto& routine : _routines) {
    if (routine->IsRunning()) running.push_back(routine->Info());
  }
  return running;
}

void RoutineScheduler::RunEndOfFrame() {
  // Those that come to such a wait from here on wait for the end of the next frame, and set the flag again.
  if (!std::exchange(_mayWaitForEndOfFrame, false)) return;
  std::vector<std::shared_ptr<RunningRoutine>> due;
  for (const auto& routine : _routines) {
    if (std::holds_alternative<EndOfFrame>(routine->_wait)) due.push_back(routine);
  }
  for (const auto& routine : due) {
    if (routine->IsRunning()) Continue(routine);
  }
}

void RoutineScheduler::Sweep() {
  const bool mayAnyHaveEnded = std::exchange(_mayHaveEnded, false) || _stopped.size() > kMostStoppedLookedFor;
  if (!mayAnyHaveEnded && _stopped.empty()) return;
  // Only those that were stopped can have ended, unless an owner stopped or went. Their addresses are only compared,
  // and a match is asked again, since a routine freed since it stopped may have left its address to a new one.
  _stopped.swap(_stoppedBeingSwept);
  const std::vector<const RunningRoutine*>& stopped = _stoppedBeingSwept;
  const auto hasEnded = [&](const RunningRoutine& routine) {
    return (mayAnyHaveEnded || std::ranges::find(stopped, &routine) != stopped.end()) && !routine.IsRunning();
  };
  // The frames die only once the list is whole again, since their locals may start routines as they go.
  std::vector<std::shared_ptr<RunningRoutine>> ended = std::move(_endedBuffer);
  std::size_t kept = 0;
  for (std::size_t index = 0; index < _routines.size(); ++index) {
    if (hasEnded(*_routines[index])) {
      ended.push_back(std::move(_routines[index]));
      continue;
    }
    if (kept != index) {
      _routines[kept] = std::move(_routines[index]);
      _looks[kept] = _looks[index];
    }
    ++kept;
  }
  _routines.resize(kept);
  _looks.resize(kept);
  _stoppedBeingSwept.clear();
  ended.clear();
  _endedBuffer = std::move(ended);
}

void RoutineScheduler::Continue(const std::shared_ptr<RunningRoutine>& routine) {
  const auto awaitedBy = [](const RunningRoutine& waiter) {
    const auto* handle = std::get_if<RoutineHandle>(&waiter._wait);
    return handle && waiter.IsRunning() ? handle->_routine.lock() : nullptr;
  };

  routine->_wait = NextFrame{};
  routine->Run();
  // One that has stopped never runs again, whatever it waited for.
  if (std::holds_alternative<EndOfFrame>(routine->_wait) && routine->IsRunning()) _mayWaitForEndOfFrame = true;
  if (const std::shared_ptr<RunningRoutine> awaited = awaitedBy(*routine)) awaited->_waiters.push_back(routine);
  if (routine->IsRunning()) return;
  for (const std::weak_ptr<RunningRoutine>& known : std::exchange(routine->_waiters, {})) {
    const std::shared_ptr<RunningRoutine> waiter = known.lock();
    if (waiter && awaitedBy(*waiter) == routine) Continue(waiter);
  }
}

}  // namespace ember
