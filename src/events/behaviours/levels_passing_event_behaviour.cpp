/*
 * Counts won levels towards chests and offers each reached chest in a popup. A change of level
 * starts a routine that tries to open the popup until it succeeds or there is nothing to open.
 * Payment is separate: `GiveReward` pays one chest per call and moves `LastGrade` on.
 */
#include "events/behaviours/levels_passing_event_behaviour.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/routines/routine.h"
#include "events/behaviours/event_behaviour_lookup.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "events/popups/event_popup_base.h"
#include "foundation/coroutine_helper.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

constexpr float kQuietPollSeconds = 1;

// `Grade` counts the chests reached and `LastGrade` those paid: at 3 and 1, two are still due.
bool HasUnpaidGrade(const MiniEventData& state) { return state.LastGrade < state.Grade; }

}  // namespace

void LevelsPassingEventBehaviour::LevelCompleted() { CountWonLevel(); }

void LevelsPassingEventBehaviour::LevelFailed() {}

void LevelsPassingEventBehaviour::LevelChanged() {
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  // A wait that is still running will open the popup itself, so no second one is started beside
  // it.
  if (!state || !HasUnpaidGrade(*state) || tryToGetRewardCor.IsRunning()) return;
  tryToGetRewardCor = CoroutineHelper::Instance().StartRoutine(TryToGetReward(weak_from_this()));
}

// The first try comes before any wait; after that there is one each second.
Routine LevelsPassingEventBehaviour::TryToGetReward(std::weak_ptr<LevelsPassingEventBehaviour> self) {
  for (;;) {
    const std::shared_ptr<LevelsPassingEventBehaviour> behaviour = self.lock();
    if (!behaviour || behaviour->TryOpenRewardPopup()) co_return;
    co_await Seconds{kQuietPollSeconds};
  }
}

// The result means "stop waiting", not "opened": false has the routine ask again.
bool LevelsPassingEventBehaviour::TryOpenRewardPopup() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!IsCanShowPopup()) return false;
  PlayerDataEntity* event = event_lookup::EntityOf(_eventID);
  if (!event || !event->hasEventHandler()) return true;
  const std::string name = event->eventHandler().value->GetValue(kRewardPopupKey);
  if (!contexts.HasPopup(name)) return true;
  const Ref<EventPopupBase> popup = contexts.GetPopup(name).As<EventPopupBase>();
  if (!popup || !popup->Entity) return true;
  // The popup can serve more than one event, so it is given this id before it opens.
  popup->eventName = _eventID;
  return QuietMoment::TryOpen(contexts, *popup->Entity);
}

void LevelsPassingEventBehaviour::GiveReward() {
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  // `LastGrade` is also the index of the next chest: at 1 the second product is paid and it
  // becomes 2. The bound keeps a grade beyond the product list from reading past its end.
  if (!state || !HasUnpaidGrade(*state) || state->LastGrade >= std::ssize(state->products)) return;
  EventsHelper::SaveReward(state->products[static_cast<std::size_t>(state->LastGrade)]);
  ++state->LastGrade;
  EventsHelper::CreateEventEntity(state);
}

void LevelsPassingEventBehaviour::DoStartEvent() { ResetProgress(); }

}  // namespace ember
