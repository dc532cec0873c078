/*
 * Runs the life of the saved events as a loop: a reaction checks every state, the check changes
 * the state and starts at most one timer for it, and the timer's end checks every state again. The
 * id lists let checks be repeated, since a start is ignored while the id is in its list; the id
 * must be taken out before that kind of timer can start anew. Starting an event only posts a
 * trigger, which the condition system picks up, whereas ticks and the end of a run go straight to
 * the event's behaviour.
 */
#include "events/systems/events_controller_system.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/routines/waits.h"
#include "engine/streams/stream.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "foundation/content/content_updater.h"
#include "foundation/coroutine_helper.h"
#include "foundation/log.h"
#include "foundation/time/server_time.h"

namespace ember {
namespace {

constexpr float kEventTickSeconds = 1;

double SecondsSince1970(DateTime date) { return (date - DateTime::UnixEpoch()).TotalSeconds(); }
/// A saved end, in seconds, as a moment on the event's clock.
DateTime MomentOf(double seconds) { return DateTime::UnixEpoch() + TimeSpan::FromSeconds(seconds); }
// Start and expiry are kept in milliseconds, the ends of sleep and working period in seconds: 5000
// here and 5 there are the same moment.
DateTime ExpiryOf(const MiniEventData& state) {
  return DateTime::UnixEpoch() + TimeSpan::FromMilliseconds(state.ExpiredDate);
}
DateTime StartOf(const MiniEventData& state) {
  return DateTime::UnixEpoch() + TimeSpan::FromMilliseconds(state.StartDate);
}

bool Contains(const EventsControllerSystem::IdList& list, std::string_view id) {
  return std::ranges::find(list, id) != list.end();
}
/// False when it was there already.
bool AddOnce(EventsControllerSystem::IdList& list, std::string_view id) {
  if (Contains(list, id)) return false;
  list.emplace_back(id);
  return true;
}
void Forget(EventsControllerSystem::IdList& list, std::string_view id) { std::erase(list, id); }

std::shared_ptr<MiniEventsListData> ListOf(const Contexts& contexts) {
  const PlayerDataContext& player = contexts.playerData;
  return player.hasMiniEventsListData() ? player.miniEventsListData().value : nullptr;
}

// Falling asleep leaves Started set, so that flag alone would count a sleeping event as running.
bool IsRunning(const MiniEventData& state) { return state.Started && !state.SleepCooldownNow; }

}  // namespace

EventsControllerSystem::EventsControllerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::CurrentMatch3Level()), _contexts(contexts) {
  Watch(PlayerDataMatcher::PurchaseCounter());
  Watch(PlayerDataMatcher::ChangeEventsState());
}

void EventsControllerSystem::TearDown() {
  for (const Disposable& timer : _timers) timer.Dispose();
  _timers.clear();
}

void EventsControllerSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {
  if (!EventsHelper::GetMiniEventCalendar(_contexts)) return;
  CheckEventsState(_contexts);
  if (!*_isRechecking && !noActiveEventsCondition->empty()) {
    *_isRechecking = true;
    CoroutineHelper::Instance().StartRoutine(CheckActivateEvents(this));
  }
}

void EventsControllerSystem::CheckEventsState(Contexts& contexts) {
  const std::shared_ptr<MiniEventsListData> list = ListOf(contexts);
  if (!list) return;
  // A copy: a behaviour that is told something may have states added.
  const std::vector<std::shared_ptr<MiniEventData>> states = list->info;
  for (const std::shared_ptr<MiniEventData>& state : states) CheckEventState(state);
  contexts.playerData.Save(DataTypes::Events);
}

// The order matters: a working period that has ended puts the event to sleep or finishes it before
// the sleep and the stop are looked at, so that one pass both notes the end and starts the sleep's
// timer.
void EventsControllerSystem::CheckEventState(const std::shared_ptr<MiniEventData>& shared) {
  MiniEventData& state = *shared;
  const std::shared_ptr<CalendarBaseEventHandler> entry = ListOf(_contexts)->GetCalendarEvent(state.Id);
  if (!entry || state.Forbidden) return;
  // An event on the game clock waits for that clock.
  if (state.IsUTC() && !ServerTime::SharedInstance()) return;
  // A running event is not held to its start conditions again, but a sleeping one is. Leaving the
  // started list lets the event post a new trigger once it is let in.
  if (!IsRunning(state) && !(*ContentUpdater::CalendarHasUpdated && CheckForCondition(entry->conditions))) {
    Forget(*startedEvents, state.Id);
    return;
  }

  const DateTime now = EventsHelper::EventNow(state);
  const double sinceOrigin = EventsHelper::MillisecondsSince1970(now);
  Log::MessageFormat("MiniEvent: {0} Time To End: {1}", state.Id, sinceOrigin - state.ExpiredDate);

  const std::shared_ptr<IEventBehaviour> behaviour = EventsHelper::GetEventBehaviour(state.Id);
  if (!BehaviourLetsRun(shared, behaviour.get())) return;

  const bool expired = sinceOrigin >= state.ExpiredDate;
  // A negative end means that none is saved. An expired event skips this and begins no new sleep.
  if (state.etaWorkingTime >= 0 && !expired && MomentOf(state.etaWorkingTime) < now)
    EndWorkingPeriod(state, *entry, behaviour.get(), now);
  if (state.SleepCooldownNow && !WakeUp(shared, behaviour.get(), now)) return;

  // Once saved as forbidden, the event is turned away at the top of later checks.
  state.Forbidden = entry->destroy_forever == 1 || expired;
  if (expired || state.FinishedCompletely || state.Forbidden) {
    StopEvent(state, !state.Forbidden);
  } else if (state.Started) {
    // Does nothing while the event is in the started list; after a restart that list is empty, and
    // the run is taken up again.
    StartRxTimer(shared);
  } else if (sinceOrigin > state.StartDate) {
    state.Started = true;
    StartRxTimer(shared);
  } else {
    StartWaitingRxTimer(shared);
  }
}

bool EventsControllerSystem::BehaviourLetsRun(const std::shared_ptr<MiniEventData>& shared,
                                              IEventBehaviour* behaviour) {
  if (!behaviour) return true;
  MiniEventData& state = *shared;
  behaviour->SetOfferID(state.Id);
  if (behaviour->CheckConditions()) {
    Forget(*waitconditionsEvents, state.Id);
    return true;
  }
  // Told once: later checks find the sleep flag set and just keep waiting.
  if (!state.SleepCooldownNow) {
    // A sleep that is over at once: the event wakes as soon as its behaviour lets it.
    state.SleepCooldownNow = true;
    state.etaTime = 0;
    state.etaWorkingTime = -1;
    behaviour->LiveCompletedForEvent(state.Id);
  }
  StartRxTimerForWaitConditions(shared);
  return false;
}

void EventsControllerSystem::EndWorkingPeriod(MiniEventData& state, const CalendarBaseEventHandler& entry,
                                              IEventBehaviour* behaviour, DateTime now) {
  // Registered at the planned end, not at the moment it was noticed, which may be much later after
  // a restart.
  EventsHelper::RegisterCompleteEvent(MomentOf(state.etaWorkingTime));
  ++state.CurrentShows;
  // A limit below 1 means no limit. With a limit of 3, the third period brings the count to 3 and
  // finishes the event.
  if (entry.max_shows < 1 || state.CurrentShows < entry.max_shows) {
    if (!state.SleepCooldownNow && behaviour) behaviour->DoSleep();
    state.SleepCooldownNow = true;
  } else {
    state.FinishedCompletely = true;
  }
  state.etaWorkingTime = -1;
  // Counted from now, so the sleep has its full length even if the period ended while the game was
  // closed.
  const DateTime sleepEnd = now + TimeSpan::FromHours(entry.sleep_in_hours);
  if (behaviour) behaviour->LiveCompletedForEvent(state.Id);
  state.etaTime = SecondsSince1970(sleepEnd);
}

// On waking, the event leaves both lists, since a new period and a later sleep could not get their
// timers otherwise. Its tracked data is marked as not started, because the condition system would
// else take it for started and not rearm it.
bool EventsControllerSystem::WakeUp(const std::shared_ptr<MiniEventData>& shared, IEventBehaviour* behaviour,
                                    DateTime now) {
  MiniEventData& state = *shared;
  if (now < MomentOf(state.etaTime)) {
    StartRxSleepTimer(shared);
    state.etaWorkingTime = -1;
    return false;
  }
  Forget(*sleepedEvents, state.Id);
  Forget(*startedEvents, state.Id);
  state.SleepCooldownNow = false;
  state.etaTime = 0;
  if (behaviour) behaviour->DoContinueAfterSleep();
  // In place: the next start replaces it.
  if (PlayerDataEntity* entity = GetEntity(state.Id); entity && entity->hasEventTrackableData())
    entity->eventTrackableData().isStarted = false;
  return true;
}

void EventsControllerSystem::StartEvent(const std::shared_ptr<MiniEventData>& state) {
  Contexts::sharedInstance().playerData.CreateEntity().AddEventsTrigger(state);
}

// The list is only touched for a forbidden event, so a finished one does not use up the single
// notice.
void EventsControllerSystem::StopEvent(const MiniEventData& state, bool actually) {
  if (actually || !AddOnce(*destroyedEvents, state.Id)) return;
  if (const std::shared_ptr<IEventBehaviour> behaviour = EventsHelper::GetEventBehaviour(state.Id)) {
    behaviour->TimerOver();
    behaviour->LiveCompletedForEvent(state.Id);
  }
}

PlayerDataEntity* EventsControllerSystem::GetEntity(std::string_view id) {
  for (PlayerDataEntity& entity :
       Contexts::sharedInstance().playerData.Group(PlayerDataMatcher::EventBehaviour()).Entities()) {
    if (entity.hasEventHandler() && entity.eventHandler().value->id == id) return &entity;
  }
  return nullptr;
}

void EventsControllerSystem::SetTime(const std::string& id) {
  if (PlayerDataEntity* entity = GetEntity(id)) entity->eventBehaviour().value->TimerUpdate(*entity);
}

void EventsControllerSystem::StartWaitingRxTimer(const std::shared_ptr<MiniEventData>& state) {
  if (!AddOnce(*waitingEvents, state->Id)) return;
  StartTimer(
      state->Id, [state] { return StartOf(*state) > EventsHelper::EventNow(*state); }, false,
      &EventsControllerSystem::TimerCompletedWaited);
}

void EventsControllerSystem::StartRxTimerForWaitConditions(const std::shared_ptr<MiniEventData>& state) {
  if (!AddOnce(*waitconditionsEvents, state->Id)) return;
  StartTimer(
      state->Id,
      [id = state->Id] {
        // Looked up at each tick: the wait ends when the behaviour lets the event go on, and also
        // when there is none any more.
        const std::shared_ptr<IEventBehaviour> behaviour = EventsHelper::GetEventBehaviour(id);
        return behaviour && !behaviour->CheckConditions();
      },
      true, &EventsControllerSystem::TimerCompleted);
}

void EventsControllerSystem::StartRxSleepTimer(const std::shared_ptr<MiniEventData>& state) {
  if (!AddOnce(*sleepedEvents, state->Id)) return;
  Forget(*startedEvents, state->Id);
  StartTimer(
      state->Id, [state] { return MomentOf(state->etaTime) > EventsHelper::EventNow(*state); }, true,
      &EventsControllerSystem::TimerCompleted);
}

// With a cooldown of 24 hours and an expiry in 10, the run goes to the expiry and no working end
// is saved, so it ends as expired. With a cooldown of 2 the working end is saved, and reaching it
// leads to a sleep or finishes the last show.
void EventsControllerSystem::StartRxTimer(const std::shared_ptr<MiniEventData>& shared) {
  MiniEventData& state = *shared;
  if (!AddOnce(*startedEvents, state.Id)) return;
  StartEvent(shared);
  const std::shared_ptr<CalendarBaseEventHandler> entry = ListOf(_contexts)->GetCalendarEvent(state.Id);
  if (!entry) return;

  // A period saved before a restart goes on to its saved end.
  DateTime workingEnd = DateTime::UnixEpoch();
  if (entry->cooldown_in_hours > 0)
    workingEnd = EventsHelper::EventNow(state) + TimeSpan::FromHours(entry->cooldown_in_hours);
  if (state.etaWorkingTime >= 0) workingEnd = MomentOf(state.etaWorkingTime);
  state.etaWorkingTime = -1;
  if (entry->cooldown_in_hours < 1 || ExpiryOf(state) < workingEnd) {
    workingEnd = ExpiryOf(state);
  } else {
    state.etaWorkingTime = SecondsSince1970(workingEnd);
  }

  StartTimer(
      state.Id,
      [shared, workingEnd] {
        // The run also ends early when the event is finished, falls asleep or is held back by its
        // behaviour; the check that follows sorts out which.
        const std::shared_ptr<IEventBehaviour> behaviour = EventsHelper::GetEventBehaviour(shared->Id);
        return workingEnd > EventsHelper::EventNow(*shared) && !shared->FinishedCompletely &&
               !shared->SleepCooldownNow && behaviour && behaviour->CheckConditions();
      },
      true, &EventsControllerSystem::TimerCompleted);
}

void EventsControllerSystem::TimerCompleted() { CheckEventsState(_contexts); }

void EventsControllerSystem::TimerCompletedWaited() { CheckEventsState(_contexts); }

void EventsControllerSystem::StartTimer(const std::string& id, std::function<bool()> runs, bool ticks,
                                        void (EventsControllerSystem::*completed)()) {
  // Ended timers are swept here, when a new one is added, so the list does not grow through the
  // run.
  std::erase_if(_timers, [](const Disposable& timer) { return !timer.IsActive(); });
  _timers.push_back(Stream::Interval(kEventTickSeconds)
                        .TakeWhile(std::move(runs))
                        .Subscribe(this, {.onNext =
                                              [id, ticks] {
                                                if (ticks) SetTime(id);
                                              },
                                          .onError = [](std::exception_ptr /*error*/) {},
                                          .onComplete = [this, completed] { (this->*completed)(); }}));
}

Routine EventsControllerSystem::CheckActivateEvents(Ref<EventsControllerSystem> self) {
  while (!noActiveEventsCondition->empty()) {
    co_await Seconds{kEventTickSeconds};
    // Leaves through the end of the routine, so that the shared flag is cleared and another
    // instance can poll.
    if (!self) break;
    IdList& waiting = *noActiveEventsCondition;
    const std::size_t before = waiting.size();
    const std::shared_ptr<MiniEventsListData> list = ListOf(self->_contexts);
    std::erase_if(waiting, [&](const std::string& id) {
      const std::shared_ptr<MiniEventData> state = list ? list->GetEvent(id) : nullptr;
      return state && IsRunning(*state);
    });
    // Checked only when an awaited event has begun to run, since the check goes over every state
    // and saves.
    if (waiting.size() != before) self->CheckEventsState(self->_contexts);
  }
  *_isRechecking = false;
}

}  // namespace ember
