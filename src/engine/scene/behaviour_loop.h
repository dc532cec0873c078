/// Gives the behaviours their turns in each phase of a tick, in the order of their creation.
///
/// Each phase keeps a list of the behaviours that are running and may still have a hook for it, so that a scene full of
/// pooled, inactive objects costs nothing per tick. A behaviour that starts to run while its phase is under way gets
/// its first turn there only if it had a place in the list already; otherwise it waits for the next tick.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class BehaviourLoop final {
 public:
  /// Called as a behaviour is created.
  void Enrol(Behaviour& behaviour);
  /// Called as a behaviour starts or stops running.
  void Resume(Behaviour& behaviour);
  void Suspend(Behaviour& behaviour);
  /// Called as a running behaviour asks for its turns in `phase` again, or for none.
  void Retime(Behaviour& behaviour, TickPhase phase);
  void Run(TickPhase phase);
  /// The tick whose turns in `phase` (fixed step, update, clips or late update) began last; 0 before the first.
  std::int64_t LastRunOf(TickPhase phase) const;

  void TellFocus(bool hasFocus);
  void TellPause(bool isPaused);
  void TellQuit();

 private:
  /// A place in a phase's list. A plain pointer, read in every tick without a look-up: a behaviour leaves every list
  /// as it stops running, which it does before it can be destroyed.
  struct Turn {
    std::uint64_t serial;
    /// Null once the behaviour stopped, until the list is tidied.
    Behaviour* behaviour;
  };

  /// A behaviour that waits for its start. It may stop, and even be destroyed, while it waits.
  struct AwaitedStart {
    std::uint64_t serial;
    Ref<Behaviour> behaviour;
  };

  struct Round {
    TickPhase phase;
    const char* hookName;
    /// By serial.
    std::vector<Turn> turns;
    /// Those that began to run while the round was under way, and had no place in it.
    std::vector<Turn> arrivals;
    std::int64_t lastRun = 0;
    bool isUnderWay = false;
    bool hasGaps = false;
  };

  /// The round of a phase that has one; null for the others.
  Round* RoundOf(TickPhase phase);
  static std::vector<Turn>::iterator FindTurn(Round& round, std::uint64_t serial);
  static bool Wants(const Behaviour& behaviour, const Round& round);
  static void Join(Round& round, Behaviour& behaviour);
  static void Leave(Round& round, Behaviour& behaviour);
  static void Tidy(Round& round);
  /// Puts a behaviour that has begun to run in the list of starts, once.
  void AwaitStart(Behaviour& behaviour);
  void RunStarts();
  template <void (Behaviour::*kHook)()>
  void RunRound(Round& round);
  void TellAll(const char* hookName, const std::function<void(Behaviour&)>& hook);

  std::uint64_t _lastSerial = 0;
  /// The behaviours that began to run and have not started yet, by serial. A pooled behaviour that has never run is
  /// not among them, so that a pool costs nothing here either.
  std::vector<AwaitedStart> _starts;
  std::size_t _startIndex = 0;
  bool _areStartsUnderWay = false;
  /// In the order of `RoundOf`.
  std::array<Round, 4> _rounds{{{TickPhase::FixedStep, "OnFixedStep"},
                                {TickPhase::Update, "OnUpdate"},
                                {TickPhase::Clips, "OnAnimate"},
                                {TickPhase::LateUpdate, "OnLateUpdate"}}};
};

inline std::uint16_t PhaseBit(TickPhase phase) { return static_cast<std::uint16_t>(1U << static_cast<int>(phase)); }

}  // namespace ember
