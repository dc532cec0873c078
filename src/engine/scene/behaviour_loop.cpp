/*
 * Keeps four lists sorted by serial, one for each phase that has a hook in every tick, and walks
 * them as the phases run. Resume and Suspend add and remove a behaviour in all of them, Retime in
 * one. While a list is walked its places stay put: leavers only blank theirs and newcomers wait
 * among the arrivals, until Tidy settles both at the end. Starts wait in a list of their own.
 */
#include "engine/scene/behaviour_loop.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"

namespace ember {

// Counts from 1, as 0 means not created. Serials are not reused, so sorting by them gives the
// order of creation.
void BehaviourLoop::Enrol(Behaviour& behaviour) { behaviour._serial = ++_lastSerial; }

void BehaviourLoop::Resume(Behaviour& behaviour) {
  if (!behaviour._hasStarted) AwaitStart(behaviour);
  for (Round& round : _rounds) {
    if (Wants(behaviour, round)) Join(round, behaviour);
  }
}

void BehaviourLoop::Suspend(Behaviour& behaviour) {
  for (Round& round : _rounds) Leave(round, behaviour);
}

void BehaviourLoop::Retime(Behaviour& behaviour, TickPhase phase) {
  Round* round = RoundOf(phase);
  if (!round) return;
  if (Wants(behaviour, *round)) {
    Join(*round, behaviour);
  } else {
    Leave(*round, behaviour);
  }
}

bool BehaviourLoop::Wants(const Behaviour& behaviour, const Round& round) {
  // A set bit in either mask rules the phase out. Update is bit 3, so a mask of 8 refuses that
  // round and leaves late update, 128, alone.
  return ((behaviour._unusedPhases | behaviour._restingPhases) & PhaseBit(round.phase)) == 0;
}

void BehaviourLoop::Join(Round& round, Behaviour& behaviour) {
  behaviour._listedPhases |= PhaseBit(round.phase);
  const auto place = FindTurn(round, behaviour._serial);
  // The place may still be there, blank, after a stop. Refilled ahead of the walk, it gets its
  // turn in this tick; behind it, not until the next.
  if (place != round.turns.end() && place->serial == behaviour._serial) {
    place->behaviour = &behaviour;
  } else if (round.isUnderWay) {
    // Inserting into the turns now would shift the indices that RunRound walks by.
    if (std::ranges::find(round.arrivals, behaviour._serial, &Turn::serial) == round.arrivals.end()) {
      round.arrivals.push_back({behaviour._serial, &behaviour});
    }
  } else {
    round.turns.insert(place, {behaviour._serial, &behaviour});
  }
}

void BehaviourLoop::Leave(Round& round, Behaviour& behaviour) {
  // Most that stop never had a place in most lists, or lost it as their first turn found the hook unused.
  if ((behaviour._listedPhases & PhaseBit(round.phase)) == 0) return;
  behaviour._listedPhases &= static_cast<std::uint16_t>(~PhaseBit(round.phase));
  const auto place = FindTurn(round, behaviour._serial);
  if (place != round.turns.end() && place->serial == behaviour._serial && place->behaviour) {
    // Blanked, not erased, so that no index moves under RunRound. The serial stays and keeps the
    // list sorted for FindTurn.
    place->behaviour = nullptr;
    round.hasGaps = true;
  }
  // Otherwise Tidy would put a plain pointer to a stopped behaviour in the list.
  std::erase_if(round.arrivals, [&](const Turn& turn) { return turn.serial == behaviour._serial; });
}

std::vector<BehaviourLoop::Turn>::iterator BehaviourLoop::FindTurn(Round& round, std::uint64_t serial) {
  // Gives the first place whose serial is not lower. That may be the end or another behaviour's
  // place, so callers that look for a match compare serials.
  return std::ranges::lower_bound(round.turns, serial, {}, &Turn::serial);
}

void BehaviourLoop::Tidy(Round& round) {
  if (std::exchange(round.hasGaps, false)) std::erase_if(round.turns, [](const Turn& turn) { return !turn.behaviour; });
  for (Turn& arrival : round.arrivals) {
    // Arrivals stand in the order they came, so each is inserted at its own sorted place.
    round.turns.insert(FindTurn(round, arrival.serial), arrival);
  }
  round.arrivals.clear();
}

void BehaviourLoop::Run(TickPhase phase) {
  if (phase == TickPhase::Start) RunStarts();
  // Each round names its hook at compile time, so a turn is one virtual call.
  switch (phase) {
    case TickPhase::FixedStep:
      return RunRound<&Behaviour::OnFixedStep>(_rounds[0]);
    case TickPhase::Update:
      return RunRound<&Behaviour::OnUpdate>(_rounds[1]);
    case TickPhase::Clips:
      return RunRound<&Behaviour::OnAnimate>(_rounds[2]);
    case TickPhase::LateUpdate:
      return RunRound<&Behaviour::OnLateUpdate>(_rounds[3]);
    default:
      return;
  }
}

BehaviourLoop::Round* BehaviourLoop::RoundOf(TickPhase phase) {
  switch (phase) {
    case TickPhase::FixedStep:
      return &_rounds[0];
    case TickPhase::Update:
      return &_rounds[1];
    case TickPhase::Clips:
      return &_rounds[2];
    case TickPhase::LateUpdate:
      return &_rounds[3];
    default:
      return nullptr;
  }
}

std::int64_t BehaviourLoop::LastRunOf(TickPhase phase) const {
  const auto round = std::ranges::find(_rounds, phase, &Round::phase);
  return round == _rounds.end() ? 0 : round->lastRun;
}

void BehaviourLoop::TellFocus(bool hasFocus) {
  TellAll("OnFocus", [hasFocus](Behaviour& behaviour) { behaviour.OnFocus(hasFocus); });
}

void BehaviourLoop::TellPause(bool isPaused) {
  TellAll("OnPause", [isPaused](Behaviour& behaviour) { behaviour.OnPause(isPaused); });
}

void BehaviourLoop::TellQuit() {
  TellAll("OnQuit", [](Behaviour& behaviour) { behaviour.OnQuit(); });
}

void BehaviourLoop::AwaitStart(Behaviour& behaviour) {
  const auto place = std::ranges::lower_bound(_starts, behaviour._serial, {}, &AwaitedStart::serial);
  if (place != _starts.end() && place->serial == behaviour._serial) {
    place->behaviour = &behaviour;
    return;
  }
  // One that comes before the start under way waits for the next tick, as the rest of the list moves up.
  const auto index = static_cast<std::size_t>(place - _starts.begin());
  // With serials 3, 5 and 9, and 5 starting at index 1, a new 4 goes in at 1 and pushes 5 to 2.
  // The index follows to 2, so 9 is next and 5 is not visited twice. A new 7 would go in at 2 and
  // still start in this phase.
  if (_areStartsUnderWay && index <= _startIndex) ++_startIndex;
  _starts.insert(place, {behaviour._serial, &behaviour});
}

void BehaviourLoop::RunStarts() {
  // By index: what a start hook creates starts in this phase too.
  _areStartsUnderWay = true;
  for (_startIndex = 0; _startIndex < _starts.size(); ++_startIndex) {
    Behaviour* behaviour = _starts[_startIndex].behaviour.Get();
    if (!behaviour || !behaviour->_isRunning || behaviour->_hasStarted) continue;
    // Set before the hook, so that a start that throws is not tried again, and one that disables
    // and enables its own behaviour does not queue it anew.
    behaviour->_hasStarted = true;
    behaviour->RunHook(&Behaviour::OnStart, "OnStart");
  }
  _areStartsUnderWay = false;
  // One that stopped before its start joins again when it runs again.
  std::erase_if(_starts, [](const AwaitedStart& start) {
    const Behaviour* behaviour = start.behaviour.Get();
    return !behaviour || behaviour->_hasStarted || !behaviour->_isRunning;
  });
}

template <void (Behaviour::*kHook)()>
void BehaviourLoop::RunRound(Round& round) {
  const bool needsStart = round.phase != TickPhase::Clips;
  round.lastRun = GameTime::Frame();

  round.isUnderWay = true;
  // By index: the list does not grow while it is under way, but hooks may empty places in it.
  for (std::size_t index = 0, count = round.turns.size(); index < count; ++index) {
    Behaviour* behaviour = round.turns[index].behaviour;
    if (behaviour && behaviour->_isRunning && (behaviour->_hasStarted || !needsStart)) {
      try {
        (behaviour->*kHook)();
      } catch (...) {
        behaviour->ReportHookError(round.hookName);
      }
    }
    // Asked again after the turn, because the hook may have been the default, which has just
    // marked the phase as unused. The place is then given up, and later ticks spare the call.
    if (!behaviour || !Wants(*behaviour, round)) {
      if (behaviour) behaviour->_listedPhases &= static_cast<std::uint16_t>(~PhaseBit(round.phase));
      round.turns[index].behaviour = nullptr;
      round.hasGaps = true;
    }
  }
  round.isUnderWay = false;
  Tidy(round);
}

void BehaviourLoop::TellAll(const char* hookName, const std::function<void(Behaviour&)>& hook) {
  std::vector<Behaviour*> behaviours = Scenes().FindAll<Behaviour>();
  std::ranges::stable_sort(behaviours, {}, &Behaviour::_serial);
  for (Behaviour* behaviour : behaviours) {
    try {
      // Tested at each one's turn, so a hook that deactivates a node silences the behaviours on it
      // that come later.
      if (behaviour->GetNode().IsActive()) hook(*behaviour);
    } catch (...) {
      behaviour->ReportHookError(hookName);
    }
  }
}

}  // namespace ember
