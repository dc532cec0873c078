/*
 * Carries calendar entries over into the player's saved event states. `SetMiniEventBasicData` does
 * the work for both new and existing states: it parses the entry's dates, stores them in the entry
 * and the state, and rebuilds the products. The fields that hold the player's progress, such as
 * `Grade` and `CurrentValue`, are not touched, so a state can be brought into line again while its
 * event runs. The two functions about the calendar itself fetch it from the player's list and
 * attach it there.
 */
#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "foundation/helpers/enum_extensions.h"

namespace ember {
namespace {

std::vector<ProductData> ProductsOf(const CalendarBaseEventHandler& entry) {
  std::vector<ProductData> products;
  for (const MiniReward& grade : entry.rewards) {
    // Each reward becomes one product at the same index, even with no rewards inside, because
    // grades count positions in this list.
    products.push_back({.value = grade.value});
    for (const MiniProduct& product : grade.products) {
      products.back().rewards.push_back({EventsHelper::ParseReward(product.reward), product.amount});
    }
  }
  return products;
}

}  // namespace

std::shared_ptr<EventsCalendar> EventsHelper::GetMiniEventCalendar(const Contexts& contexts) {
  const PlayerDataContext& player = contexts.playerData;
  if (!player.hasMiniEventsListData() || !player.miniEventsListData().value) return nullptr;
  return player.miniEventsListData().value->Calendar();
}

std::shared_ptr<MiniEventsListData> EventsHelper::GetMiniEventData(std::shared_ptr<MiniEventsListData> list,
                                                                   std::shared_ptr<EventsCalendar> calendar) {
  // Thrown before anything changes. A null calendar is accepted and detaches the present one.
  if (!list) throw MissingError("There is no list of events to attach the calendar to");
  list->SetCalendar(std::move(calendar));
  return list;
}

std::optional<DateTime> EventsHelper::ParseRuStyle(std::string_view date) { return DateTime::Parse(date, "d/M/y"); }

CalendarEventType EventsHelper::ParseType(std::string_view type) {
  return EnumExtensions<CalendarEventType>::Parse(type, CalendarEventType::LevelsPassing);
}

RewardType EventsHelper::ParseReward(std::string_view reward) {
  return EnumExtensions<RewardType>::Parse(reward, RewardType::Sling);
}

bool EventsHelper::SetMiniEventBasicData(MiniEventData& state, CalendarBaseEventHandler& entry) {
  state.Id = entry.id;
  state.Type = ParseType(entry.type);

  const std::optional<DateTime> start = ParseRuStyle(entry.date_start);
  const std::optional<DateTime> expiry = ParseRuStyle(entry.date_expired);
  // By now the state has its id and type; with a bad date its dates and products stay as they
  // were, and so do the entry's parsed dates.
  if (!start || !expiry) {
    EngineLog::Warning(fmt::format("The event \"{}\" has a date that is no day/month/year", entry.id));
    return false;
  }
  entry.start = *start;
  entry.expired = *expiry;

  // For these two types the calendar can bring the end forward; for the others the later date
  // stays. With a saved end of 2000 and a calendar end of 1500, an offer ends at 1500 and a win
  // series still at 2000.
  const bool mayEndEarlier = state.Type == CalendarEventType::Competition || state.Type == CalendarEventType::Offer;
  const double expiredDate = EventsHelper::MillisecondsSince1970(*expiry);
  state.StartDate = EventsHelper::MillisecondsSince1970(*start);
  state.ExpiredDate = mayEndEarlier ? expiredDate : std::max(state.ExpiredDate, expiredDate);
  state.products = ProductsOf(entry);
  return true;
}

std::shared_ptr<MiniEventData> EventsHelper::CreateMiniEventData(CalendarBaseEventHandler& entry) {
  std::shared_ptr<MiniEventData> state = MiniEventData::Default();
  // The result is not passed on: an entry with a bad date still gives a state, with its id and
  // type, both dates 0 and no products.
  SetMiniEventBasicData(*state, entry);
  return state;
}

void EventsHelper::SyncMiniEventsData(MiniEventData& state, CalendarBaseEventHandler& entry) {
  SetMiniEventBasicData(state, entry);
}

}  // namespace ember
