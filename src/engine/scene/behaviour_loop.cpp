#include "engine/scene/behaviour_loop.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"

namespace ember {

void BehaviourLoop::Enrol(Behaviour& behaviour) {
  behaviour._serial = ++_lastSerial;
  _unstarted.emplace_back(&behaviour);
  for (Round& round : _rounds) round.behaviours.emplace_back(&behaviour);
}

void BehaviourLoop::Run(TickPhase phase) {
  if (phase == TickPhase::Start) RunStarts();
  for (Round& round : _rounds) {
    if (round.phase == phase) RunRound(round);
  }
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

void BehaviourLoop::RunStarts() {
  // By index: what a start hook creates starts in this phase too.
  for (std::size_t index = 0; index < _unstarted.size(); ++index) {  // NOLINT(modernize-loop-convert)
    Behaviour* behaviour = _unstarted[index].Get();
    if (!behaviour || !behaviour->_isRunning) continue;
    behaviour->_hasStarted = true;
    behaviour->RunHook(&Behaviour::OnStart, "OnStart");
  }
  std::erase_if(_unstarted, [](const Ref<Behaviour>& behaviour) { return !behaviour || behaviour->_hasStarted; });
}

void BehaviourLoop::RunRound(Round& round) {
  const std::uint16_t bit = PhaseBit(round.phase);
  const bool needsStart = round.phase != TickPhase::Clips;
  const auto hasLeft = [bit](const Behaviour* behaviour) {
    return !behaviour || (behaviour->_unusedPhases & bit) != 0;
  };

  bool hasAnyLeft = false;
  for (std::size_t index = 0, count = round.behaviours.size(); index < count; ++index) {
    Behaviour* behaviour = round.behaviours[index].Get();
    if (behaviour && behaviour->_isRunning && (behaviour->_hasStarted || !needsStart)) {
      behaviour->RunHook(round.hook, round.hookName);
    }
    hasAnyLeft |= hasLeft(behaviour);
  }
  if (hasAnyLeft) std::erase_if(round.behaviours, [&](const Ref<Behaviour>& each) { return hasLeft(each.Get()); });
}

void BehaviourLoop::TellAll(const char* hookName, const std::function<void(Behaviour&)>& hook) {
  std::vector<Behaviour*> behaviours = Scenes().FindAll<Behaviour>();
  std::ranges::stable_sort(behaviours, {}, &Behaviour::_serial);
  for (Behaviour* behaviour : behaviours) {
    try {
      if (behaviour->GetNode().IsActive()) hook(*behaviour);
    } catch (...) {
      behaviour->ReportHookError(hookName);
    }
  }
}

}  // namespace ember
