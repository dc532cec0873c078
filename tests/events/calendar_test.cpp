/*
 * Checks how an events calendar is read from JSON and how an entry of it becomes the saved state
 * of an event. The fixture parses one document before each test, mixing good, untyped and oddly
 * written entries. Later tests pass an entry to EventsHelper, which first creates a state from it
 * and then synchronises that state after the entry has changed. What is compared is mostly what
 * stays the same: progress, grade, or a whole calendar.
 */
#include "engine/core/engine_log.h"
#include "engine/data/json_mapper.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "support/engine_test.h"

namespace ember {
namespace {

// Midnight UTC of that day in milliseconds since the Unix epoch, the unit in which states keep
// their dates.
constexpr double kFifthOfMarch2021 = 1'614'902'400'000;
constexpr double kDay = 86'400'000;

// Dates are written day first, with or without a leading zero. Three of the five entries are kept:
// "untyped" and the null have no type and are passed over.
constexpr const char* kDocument = R"({"events_calendar": [
  {"id": "race", "type": "LevelsPassing", "date_start": "5/3/2021", "date_expired": "15/03/2021", "unknown": 1,
   "conditions": {"min_level": 12}, "key_value": [{"key": "laps", "value": "3"}],
   "rewards": [{"value": 10, "products": [{"reward": "coin", "amount": 50}, {"reward": "?", "amount": 1}]},
               {"value": 20}, {"value": 30}]},
  {"id": "untyped"}, null,
  {"id": "sale", "type": "Offer", "discount_percent": 40,
   "rewards": [{"products": [{"reward": "Sling", "amount": 2}, {"reward": "glove", "amount": 100}]}]},
  {"id": "lower", "type": "offer"}]})";

class EventCalendar : public EngineTest {
 public:
  EventCalendar() { calendar.Parse(kDocument); }

  EventsCalendar calendar;
};

TEST_F(EventCalendar, EntriesKeepTheirClassAndKeysWhenWrittenAndReadAgain) {
  EventsCalendar again;
  // Written out and parsed again, so a key lost in either direction shows up as a difference.
  again.Parse(calendar.ToJson().Dump());
  EXPECT_EQ(again.ToJson(), calendar.ToJson());
  EXPECT_EQ(again.GetAllEvents().size(), 3u);

  const auto race = again.GetEvent("race");
  EXPECT_EQ(race->conditions.min_level, 12);
  // The document gives no offerIndex, so this is the default.
  EXPECT_EQ(race->conditions.offerIndex, -1);
  EXPECT_EQ(race->GetValue("laps"), "3");
  // Keys are case-sensitive, and one that is not found reads as "0".
  EXPECT_EQ(race->GetValue("Laps"), "0");
  EXPECT_EQ(again.GetOffer("sale")->discount_percent, 40);
  // "glove" in lower case matches no booster here, so its 100 pieces are left out.
  EXPECT_THAT(again.GetOffer("sale")->GetProductsContent(),
              testing::ElementsAre(ProductContent{BoosterType::Sling, 2}));
  // The class of an entry needs the exact name "Offer"; "offer" gives an ordinary entry, which is
  // not found as an offer.
  EXPECT_EQ(again.GetOffer("lower"), nullptr);
}

TEST_F(EventCalendar, ABadDocumentChangesNothing) {
  // The last text starts with a valid entry and fails at the second one. The valid one must not be
  // taken over either.
  for (const char* text : {"<html>", "[]", "{}", R"({"events_calendar": 1})",
                           R"({"events_calendar": [{"type": "Offer"}, {"type": "Offer", "weight": "heavy"}]})"}) {
    EXPECT_THROW(calendar.Parse(text), DataError) << text;
  }
  calendar.Parse("");
  EXPECT_EQ(calendar.GetAllEvents().size(), 3u);
}

TEST_F(EventCalendar, AnEntryThatIsPassedOverIsNamedInTheLog) {
  std::vector<std::string> warnings;
  const Lifetime listening;
  // The fixture parsed its calendar before this listener existed, hence the second calendar below.
  EngineLog::Written().Add(&listening, [&](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  EventsCalendar again;
  again.Parse(kDocument);
  // Entries are counted from zero, including those passed over.
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("entry 1, which has no type"),
                                             testing::HasSubstr("entry 2, which has no type")));
}

TEST_F(EventCalendar, AStateTakesItsEntrysDatesAndGradesAndKeepsItsProgress) {
  CalendarBaseEventHandler& entry = *calendar.GetEvent("race");
  const auto state = EventsHelper::CreateMiniEventData(entry);
  EXPECT_EQ(state->StartDate, kFifthOfMarch2021);
  // An unknown reward is not dropped but kept as type 0.
  EXPECT_EQ(ToJson(state->products.at(0)), R"({"value":10,"rewards":[{"type":3,"count":50},{"type":0,"count":1}]})");

  // The steps are 10, 20 and 30. Progress 20 reaches two of them; progress 5 would reach none, yet
  // the grade stays 2, because it never falls.
  for (const int progress : {20, 5}) {
    state->CurrentValue = progress;
    state->CalculateGrade();
    EXPECT_EQ(state->Grade, 2) << progress;
  }

  const std::string before = ToJson(*state);
  // The first text is the date the state already has; 31 February, a date without a year and a
  // word cannot be read. In each case progress and grade must survive as well.
  for (const char* expiry : {"15/3/2021", "31/2/2021", "15/3", "soon", ""}) {
    entry.date_expired = expiry;
    EventsHelper::SyncMiniEventsData(*state, entry);
    EXPECT_EQ(ToJson(*state), before) << expiry;
  }
}

TEST_F(EventCalendar, TheTypeDecidesTheClockAndWhetherAnEventCanEndEarlier) {
  using enum CalendarEventType;
  // The days count from 5 March to the end expected after the entry's end moves from the 15th to
  // the 6th: 1 where the earlier end is taken over, 10 where the old one is kept. An unknown name
  // such as "Parade" counts as LevelsPassing, case is ignored for "offer", and a number is taken
  // as the value itself.
  const struct {
    const char* text;
    CalendarEventType type;
    bool isUtc;
    int days;
  } kCases[] = {{"WinSeries", WinSeries, false, 10},
                {"Parade", LevelsPassing, false, 10},
                {"Competition", Competition, true, 1},
                {"offer", Offer, false, 1},
                {"7", CalendarEventType{7}, true, 10}};
  for (const auto& [text, type, isUtc, days] : kCases) {
    // A copy, so one case's type and date do not leak into the next.
    CalendarBaseEventHandler entry = *calendar.GetEvent("race");
    entry.type = text;
    const auto state = EventsHelper::CreateMiniEventData(entry);
    entry.date_expired = "6/3/2021";
    EventsHelper::SyncMiniEventsData(*state, entry);
    EXPECT_EQ(state->Type, type) << text;
    EXPECT_EQ(state->IsUTC(), isUtc) << text;
    EXPECT_EQ(state->ExpiredDate, kFifthOfMarch2021 + days * kDay) << text;
  }
}

}  // namespace
}  // namespace ember
