// The calendar in the bundled content, which every start downloads: each of its events must be able to run.

#include <fstream>
#include <set>
#include <sstream>

#include "ecs/contexts/assets_context.h"
#include "engine/core/type_name.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "events/systems/events_town.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"

namespace ember {
namespace {

using testing::UnorderedElementsAre;

// Reads the whole file in one go. A file that cannot be opened gives an empty string here and
// raises no error by itself.
std::string ShippedCalendar() {
  std::ifstream file(ShareFolder() + "/content/game-p1/settings/events_calendar_v2.dat");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Starts the town with the bundled calendar instead of one written for the test, so a change to
// that content can fail the checks below.
class ShippedCalendarTown : public EventsTown {
 public:
  ShippedCalendarTown() : EventsTown(ShippedCalendar()) { Start(); }

  // Collects the handlers from the event entities, so an entry is seen only if the start made an
  // entity for it. The shared pointers keep the handlers alive while the test walks through them.
  static std::vector<std::shared_ptr<CalendarBaseEventHandler>> Entries() {
    std::vector<std::shared_ptr<CalendarBaseEventHandler>> entries;
    for (PlayerDataEntity& event : contexts().playerData.Group(PlayerDataMatcher::EventHandler()).Entities()) {
      entries.push_back(event.eventHandler().value);
    }
    return entries;
  }
};

TEST_F(ShippedCalendarTown, BringsUpEachKindOfEventWithinTheCampaignOnAnyDateOfTheNextYears) {
  // The block level itself cannot be played, so the last reachable level is one less: a block at
  // 101 would give 100.
  const int levels = contexts().assets.resourceRoot().value->GameConfig->Match3LevelBlock() - 1;
  // Turns a moment into milliseconds since the Unix epoch, the unit in which the state keeps its
  // start and expiry.
  const auto millisecondsAt = [](DateTime moment) { return (moment - DateTime::UnixEpoch()).TotalMilliseconds(); };
  const double year2090 = millisecondsAt(DateTime::FromCalendar({2090, 1, 1}).value());
  std::set<std::string> classes;
  for (const auto& entry : Entries()) {
    // Puts the entry's id into each failure message of this round, as one loop checks the whole
    // calendar.
    SCOPED_TRACE(entry->id);
    classes.insert(entry->event_class_name);
    const MiniEventData& state = State(entry->id);
    EXPECT_LE(state.StartDate, millisecondsAt(EventsHelper::EventNow(state))) << "it has begun";
    EXPECT_GE(state.ExpiredDate, year2090);
    EXPECT_GE(entry->conditions.min_level, 1);
    EXPECT_LE(entry->conditions.min_level, levels) << "the campaign reaches it";
    EXPECT_EQ(entry->destroy_forever, 0) << "it would be withdrawn before it ever ran";

    // An entry without a popup name uses its id as the name, so the check follows the same
    // fallback.
    const std::string popup = entry->popup_prefab_name.empty() ? entry->id : entry->popup_prefab_name;
    EXPECT_TRUE(contexts().HasPopup(popup)) << popup;
    EXPECT_TRUE(contexts().PrefabEventsManager().ById(entry->button_prefab_name).GameObject)
        << entry->button_prefab_name;
    // An indicator is optional, whereas the button above is required of each entry.
    if (!entry->indicator_prefab_name.empty()) {
      EXPECT_TRUE(contexts().PrefabEventsManager().ById(entry->indicator_prefab_name).GameObject)
          << entry->indicator_prefab_name;
    }
    // "0" stands for a value that is not set, so only a real name is looked up.
    if (const std::string reward = entry->GetValue("reward_popup_prefab_name"); reward != "0") {
      EXPECT_TRUE(contexts().HasPopup(reward)) << reward;
    }
    for (const MiniReward& step : entry->rewards) {
      for (const MiniProduct& product : step.products) {
        // The reward names are plain text in the calendar, so a misspelt one would show up here as
        // a failed parse.
        EXPECT_TRUE(ParseEnum<RewardType>(product.reward)) << product.reward;
        // The two lists overlap in one name: RiddlePrebooster is fine in both cases, while
        // BombPrebooster and RocketPrebooster belong to a WinSeries alone.
        if (entry->type == "WinSeries") {
          // The board can place these three alone.
          EXPECT_TRUE(product.reward == "RiddlePrebooster" || product.reward == "BombPrebooster" ||
                      product.reward == "RocketPrebooster")
              << product.reward;
        } else {
          // A chest hands these over as it stands, and three types would show a prize that pays nothing.
          EXPECT_FALSE(product.reward == "Stars" || product.reward == "BombPrebooster" ||
                       product.reward == "RocketPrebooster")
              << product.reward;
        }
      }
    }
    // The cast gives null for entries that are not offers, and these are skipped. An offer may
    // leave its title key empty, but a key that is given must exist.
    if (const auto* offer = dynamic_cast<const CalendarOfferHandler*>(entry.get())) {
      if (!offer->event_name_loc_key.empty()) {
        EXPECT_TRUE(contexts().Localization()->HasKey(offer->event_name_loc_key)) << offer->event_name_loc_key;
      }
    }
  }
  // The match is exact in both directions: a class that disappears from the calendar fails the
  // test, and so does a new one until it is listed here.
  EXPECT_THAT(classes, UnorderedElementsAre("BaseEventBehaviour", "CooldownEventBehaviour", "BaseBuyOfferBehaviour",
                                            "CooldownBuyOfferBehaviour", "LevelsPassingEventBehaviour",
                                            "WinSeriesEventBehaviour", "MoneyBoxEventBehaviour"));
}

}  // namespace
}  // namespace ember
