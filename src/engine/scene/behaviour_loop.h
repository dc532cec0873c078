/// Gives the behaviours their turns in each phase of a tick, in the order of their creation.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class BehaviourLoop final {
 public:
  /// Called as a behaviour is created.
  void Enrol(Behaviour& behaviour);
  void Run(TickPhase phase);

  void TellFocus(bool hasFocus);
  void TellPause(bool isPaused);
  void TellQuit();

 private:
  struct Round {
    TickPhase phase;
    void (Behaviour::*hook)();
    const char* hookName;
    std::vector<Ref<Behaviour>> behaviours;
  };

  void RunStarts();
  void RunRound(Round& round);
  void TellAll(const char* hookName, const std::function<void(Behaviour&)>& hook);

  std::uint64_t _lastSerial = 0;
  std::vector<Ref<Behaviour>> _unstarted;
  std::array<Round, 4> _rounds{{{TickPhase::FixedStep, &Behaviour::OnFixedStep, "OnFixedStep"},
                                {TickPhase::Update, &Behaviour::OnUpdate, "OnUpdate"},
                                {TickPhase::Clips, &Behaviour::OnAnimate, "OnAnimate"},
                                {TickPhase::LateUpdate, &Behaviour::OnLateUpdate, "OnLateUpdate"}}};
};

inline std::uint16_t PhaseBit(TickPhase phase) { return static_cast<std::uint16_t>(1U << static_cast<int>(phase)); }

}  // namespace ember
