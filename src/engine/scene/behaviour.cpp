/*
 * Takes a behaviour through its life and hands its turns and routines to the services that run
 * them. Changes of state set flags and call Refresh, which compares them with what is running and
 * fires the hooks that are due. An error in such a hook is reported and the change still
 * completes.
 */
#include "engine/scene/behaviour.h"

#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/data/field_types.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/behaviour_loop.h"

namespace ember {
namespace {

// Both parameters are taken by value, because the routine outlives the call that made it. Even 0
// seconds wait a tick, so the callback never runs inside CallAfter.
Routine CallBackAfter(float seconds, std::function<void()> callback) {
  co_await Seconds{seconds};
  callback();
}

}  // namespace

Node& Behaviour::GetNode() const {
  if (!_node) throw MissingError(fmt::format("This {} is not on a node", TypeName(typeid(*this))));
  return *_node;
}

void Behaviour::SetEnabled(bool isEnabled) {
  _isEnabled = isEnabled;
  if (_node) Refresh();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::source_location origin) {
  if (!GetNode().IsActive()) {
    EngineLog::Error(fmt::format("The routine at {}:{} was not started, because {} is inactive", origin.file_name(),
                                 origin.line(), _node->Path()));
    return {};
  }
  return Service<RoutineScheduler>().Start(std::move(routine), *this, RoutineLife::WhileActive, origin);
}

RoutineHandle Behaviour::CallAfter(float seconds, std::function<void()> callback, std::source_location origin) {
  return Service<RoutineScheduler>().Start(CallBackAfter(seconds, std::move(callback)), *this,
                                           RoutineLife::UntilDestroyed, origin);
}

void Behaviour::StopAllRoutines() {
  ++_routineEpoch;
  if (std::exchange(_mayRunActiveRoutines, false)) Service<RoutineScheduler>().NoteEnding();
}

void Behaviour::Describe(Fields& fields) { fields("enabled", _isEnabled); }

// Reached when the hook is not overridden. BehaviourLoop reads the bit right after this turn and
// gives up the place.
void Behaviour::OnFixedStep() { _unusedPhases |= PhaseBit(TickPhase::FixedStep); }
void Behaviour::OnUpdate() { _unusedPhases |= PhaseBit(TickPhase::Update); }
void Behaviour::OnAnimate() { _unusedPhases |= PhaseBit(TickPhase::Clips); }
void Behaviour::OnLateUpdate() { _unusedPhases |= PhaseBit(TickPhase::LateUpdate); }

void Behaviour::SetWantsPhase(TickPhase phase, bool wants) {
  const std::uint16_t bit = PhaseBit(phase);
  // A set bit means the phase is not wanted. Past this line the state is known to differ, so the
  // flip below is right both ways.
  if (((_restingPhases & bit) == 0) == wants) return;
  _restingPhases ^= bit;
  if (_isRunning) Service<BehaviourLoop>().Retime(*this, phase);
}

void Behaviour::Refresh() {
  // Enrol gives the serial before the hook runs, so a Refresh from inside OnCreate does not create
  // again. Whether to run is worked out afterwards, as OnCreate may have changed it.
  if (_serial == 0 && _node->IsActive() && !_isFinished) {
    Service<BehaviourLoop>().Enrol(*this);
    RunHook(&Behaviour::OnCreate, "OnCreate");
  }
  const bool shouldRun = _isEnabled && _node->IsActive() && !_isFinished;
  if (shouldRun == _isRunning) return;
  _isRunning = shouldRun;
  auto& loop = Service<BehaviourLoop>();
  if (shouldRun) {
    loop.Resume(*this);
    RunHook(&Behaviour::OnEnable, "OnEnable");
  } else {
    loop.Suspend(*this);
    RunHook(&Behaviour::OnDisable, "OnDisable");
  }
}

void Behaviour::Finish() {
  // A second call does nothing. Refresh sees the flag and stops what runs, so OnDisable comes
  // before OnDestroy.
  if (std::exchange(_isFinished, true)) return;
  Refresh();
  if (_serial != 0) RunHook(&Behaviour::OnDestroy, "OnDestroy");
}

void Behaviour::RunHook(void (Behaviour::*hook)(), const char* hookName) {
  try {
    (this->*hook)();
  } catch (...) {
    ReportHookError(hookName);
  }
}

void Behaviour::ReportHookError(const char* hookName) const {
  ReportCurrentError(fmt::format("{}::{} on {}", TypeName(typeid(*this)), hookName, _node->Path()));
}

}  // namespace ember
