/// Decides, for each saved event, whether it waits for its start day, runs a working period, waits for its behaviour,
/// sleeps between periods or is stopped, and keeps a one-second timer per event and state that checks everything again
/// when it ends. What it decides is written into the saved states, so that it survives a restart.
///
/// It runs when the player's level, the purchase counter or `ChangeEventsState` changes. An event that is not running
/// is let in only when its start conditions hold and a calendar was downloaded in this run. An event on the game clock
/// is left alone while that clock does not exist.
///
/// What it remembers of its timers is shared by every instance and lasts for the run: each list holds the ids of the
/// events that have a timer of that kind, so that no event gets a second one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/contexts/player_data_context.h"
#include "engine/core/run_local.h"
#include "engine/entities/reactive_system.h"
#include "engine/routines/routine.h"
#include "engine/streams/disposable.h"

namespace ember {

class Contexts;
class CalendarBaseEventHandler;
class IEventBehaviour;
struct ConditionsData;
struct MiniEventData;

class EventsControllerSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  using IdList = std::vector<std::string>;

  /// Waiting for their start day.
  static inline RunLocal<IdList> waitingEvents;
  /// Started in this run: their trigger was posted and their working period counts down.
  static inline RunLocal<IdList> startedEvents;
  static inline RunLocal<IdList> sleepedEvents;
  /// Stopped, and their behaviour told so.
  static inline RunLocal<IdList> destroyedEvents;
  /// Waiting for their behaviour's own conditions.
  static inline RunLocal<IdList> waitconditionsEvents;
  /// Named by some entry's `active_events` and not running when that was looked at; looked at again each second.
  static inline RunLocal<IdList> noActiveEventsCondition;

  explicit EventsControllerSystem(Contexts& contexts);

  /// Whether every start condition of an entry holds for this player now.
  static bool CheckForCondition(const ConditionsData& condition);
  /// Forgets every timer, though the timers go on until their conditions end. For a calendar from the server.
  static void HardReset() {
    for (RunLocal<IdList>* list : {&waitingEvents, &startedEvents, &sleepedEvents, &destroyedEvents,
                                   &waitconditionsEvents, &noActiveEventsCondition}) {
      (*list)->clear();
    }
  }

  void CheckEventsState(Contexts& contexts);
  void TearDown() override;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  void CheckEventState(const std::shared_ptr<MiniEventData>& state);
  /// False when the behaviour holds the event back; the event then waits for it.
  bool BehaviourLetsRun(const std::shared_ptr<MiniEventData>& state, IEventBehaviour* behaviour);
  void EndWorkingPeriod(MiniEventData& state, const CalendarBaseEventHandler& entry, IEventBehaviour* behaviour,
                        DateTime now);
  /// False while the event sleeps on.
  bool WakeUp(const std::shared_ptr<MiniEventData>& state, IEventBehaviour* behaviour, DateTime now);

  /// Posts the trigger that starts the event's run.
  static void StartEvent(const std::shared_ptr<MiniEventData>& state);
  /// Tells the behaviour once that its event is over, unless `actually` says that it is only finished, not forbidden.
  static void StopEvent(const MiniEventData& state, bool actually);
  static PlayerDataEntity* GetEntity(std::string_view id);
  static void SetTime(const std::string& id);

  void StartWaitingRxTimer(const std::shared_ptr<MiniEventData>& state);
  void StartRxTimerForWaitConditions(const std::shared_ptr<MiniEventData>& state);
  void StartRxSleepTimer(const std::shared_ptr<MiniEventData>& state);
  /// The working period: to the end saved before a restart, else `cooldown_in_hours` from now, and never past the
  /// expiry.
  void StartRxTimer(const std::shared_ptr<MiniEventData>& state);
  /// Ticks each second while `runs` holds, and then runs `completed`.
  void StartTimer(const std::string& id, std::function<bool()> runs, bool ticks,
                  void (EventsControllerSystem::*completed)());
  /// The end of a working period, a sleep or a wait for the behaviour: every event is checked again.
  void TimerCompleted();
  /// The start day is reached: every event is checked again.
  void TimerCompletedWaited();
  /// Checks every event again once an event that another one waits for is running.
  static Routine CheckActivateEvents(Ref<EventsControllerSystem> self);

  static inline RunLocal<bool> _isRechecking;

  Contexts& _contexts;
  std::vector<Disposable> _timers;
};

}  // namespace ember
