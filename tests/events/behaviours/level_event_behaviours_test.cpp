/*
 * Plays wins, losses and level changes against two level-counting events and checks their saved
 * counters and payouts. A win raises CurrentValue, and Grade is the number of reward thresholds
 * that value has reached. LastGrade is the number of rewards already paid, so a chest is due while
 * it is behind Grade. The chests are paid through a popup that opens on a level change, while the
 * series falls back to zero when it is broken. Win reports wins without touching the level number,
 * so a test calls ChangeLevel afterwards to have the popup open.
 */
#include "ecs/contexts/game_ui_context.h"
#include "events/behaviours/levels_passing_event_behaviour.h"
#include "events/behaviours/win_series_event_behaviour.h"
#include "events/popups/event_popup_base.h"
#include "events/systems/events_town.h"
#include "persistence/boosters/booster_data.h"

namespace ember {
namespace {

// Each "value" is a running total of wins and not a step from the previous reward: chests fall due
// at 3, 5 and 10 wins. The chests event names its reward popup under key_value, apart from
// popup_prefab_name, so both templates have to exist.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "chests", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "LevelsPassingEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "sleep_in_hours": 24,
   "key_value": [{"key": "reward_popup_prefab_name", "value": "ChestPopup"}],
   "rewards": [{"value": 3, "products": [{"reward": "coin", "amount": 100}]},
               {"value": 5, "products": [{"reward": "coin", "amount": 200}]},
               {"value": 10, "products": [{"reward": "coin", "amount": 300}, {"reward": "Sling", "amount": 1}]}]},
  {"id": "series", "type": "WinSeries", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "WinSeriesEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "sleep_in_hours": 24,
   "rewards": [{"value": 1, "products": [{"reward": "RiddlePrebooster", "amount": 1}]},
               {"value": 2, "products": [{"reward": "BombPrebooster", "amount": 2}]},
               {"value": 3, "products": [{"reward": "RocketPrebooster", "amount": 1}]}]}]})";

constexpr const char* kPopup = R"({"extends": "kit/popup", "active": false, "behaviours": {"EventPopupBase": {}}})";

// Both popup templates are added before Start, which brings the calendar's events to life.
class LevelEvents : public EventsTown {
 public:
  LevelEvents() : EventsTown(kCalendar) {
    AddResource("templates/popups/PlainPopup.json", kPopup);
    AddResource("templates/popups/ChestPopup.json", kPopup);
    Start();
  }

  static IEventBehaviour& Behaviour(std::string_view id) {
    return *contexts().playerData.GetEventById(id).eventBehaviour().value;
  }
  // The wins are reported back to back and the town ticks once at the end, so several thresholds
  // can be crossed before anything reacts to them.
  void Win(std::string_view id, int times) {
    for (int win = 0; win < times; ++win) Behaviour(id).LevelCompleted();
    Tick();
  }
  // Creates the popup if it is not there yet, so a test can ask whether it is open even when it
  // never was.
  static GameUIEntity& ChestPopup() { return contexts().FindOrCreatePopup("ChestPopup"); }
  static EventPopupBase& ChestView() { return *ChestPopup().instance().value->GetNode().Get<EventPopupBase>(); }
  /// The level number is set, as after a won level, the quest window that a new level may bring is closed, and the
  /// reward popup has a moment to open.
  void ChangeLevel() {
    Contexts::SetMatch3Level(Contexts::Match3Level() + 1);
    Wait(1);
    if (contexts().IsPopupOpened("QuestWindow")) {
      contexts().GetPopup("QuestWindow")->Close();
      Wait(1);
    }
    Wait(1.5);
  }
  /// A press of the popup's take button, and its closing.
  void Take() {
    // The reward is taken while the popup is still open, and the wait lets the closing finish
    // before the next level change may open it again.
    ChestView().EventProgress();
    ChestView().Close();
    Wait(1);
  }
  // The calendar's reward "Sling" is held in the booster data under the name "SlingshotBooster".
  static int Slings() { return contexts().playerData.boosterData().value->GetInfo("SlingshotBooster")->Amount.Data(); }
};

TEST_F(LevelEvents, EachChestOpensItsPopupOnceReachedAndIsPaidOnce) {
  const int coins = Contexts::Coins();
  Win("chests", 5);
  // Five wins pass the thresholds 3 and 5 but not 10, so two chests are reached and none is paid
  // yet.
  EXPECT_EQ(State("chests").Grade, 2);
  EXPECT_EQ(State("chests").LastGrade, 0);
  ChangeLevel();
  ASSERT_TRUE(ChestPopup().isOpen());
  EXPECT_EQ(ChestView().eventName, "chests");
  Take();
  // Two chests are due, worth 100 and 200, but one take pays the first alone and moves LastGrade
  // from 0 to 1.
  EXPECT_EQ(Contexts::Coins(), coins + 100) << "one chest for one take";
  EXPECT_EQ(State("chests").LastGrade, 1);

  ChangeLevel();
  ASSERT_TRUE(ChestPopup().isOpen()) << "the second chest reached is offered next";
  Take();
  EXPECT_EQ(Contexts::Coins(), coins + 300);
  // LastGrade has caught up with Grade at 2, so this level change must leave the popup closed.
  ChangeLevel();
  EXPECT_FALSE(ChestPopup().isOpen()) << "nothing is due";
  Behaviour("chests").LevelFailed();
  EXPECT_EQ(State("chests").CurrentValue, 5) << "a loss keeps the count";
  EXPECT_FALSE(State("chests").SleepCooldownNow);

  // The count goes on from 5 to 10, which shows that the loss took nothing away, and the third
  // chest brings the total to 100 + 200 + 300.
  Win("chests", 5);
  ChangeLevel();
  ASSERT_TRUE(ChestPopup().isOpen());
  Take();
  EXPECT_EQ(Contexts::Coins(), coins + 600);
  EXPECT_TRUE(State("chests").SleepCooldownNow) << "the last chest ends the run";
}

TEST_F(LevelEvents, ChestsReachedBeforeTheFirstTakeAreAllPaidWhenTheEventSucceeds) {
  const int coins = Contexts::Coins();
  const int slings = Slings();
  Win("chests", 10);
  ASSERT_EQ(State("chests").Grade, 3);
  ChangeLevel();
  ASSERT_TRUE(ChestPopup().isOpen());
  // All three chests are due at the first press, and that press ends the run. The unpaid ones are
  // settled with it, 600 coins and one sling in all, because the next run starts its counters at
  // zero.
  ChestView().EventProgress();
  // Pressed again before any time passes, while the popup is still there. It must neither pay
  // twice nor count a second show.
  ChestView().EventProgress();
  Wait(1);
  EXPECT_EQ(Contexts::Coins(), coins + 600) << "every chest once, none lost to the success";
  EXPECT_EQ(Slings(), slings + 1);
  EXPECT_EQ(State("chests").LastGrade, 3);
  EXPECT_TRUE(State("chests").SleepCooldownNow);
  EXPECT_EQ(State("chests").CurrentShows, 1) << "a second press does not succeed again";

  Skip(24 * kHour + 10);
  Tick(2);
  EXPECT_FALSE(State("chests").SleepCooldownNow);
  EXPECT_EQ(State("chests").CurrentValue, 0) << "the next run counts from nothing";
  EXPECT_EQ(State("chests").Grade, 0);
  EXPECT_EQ(State("chests").LastGrade, 0);
}

// Goes through the same series twice, once for each way of breaking it.
TEST_F(LevelEvents, AWinSeriesCountsWinsInARowAndABreakStartsItAgain) {
  PlayerDataContext& player = contexts().playerData;
  for (const auto& [breakSeries, name] : std::vector<std::pair<std::function<void()>, std::string>>{
           {[] { Behaviour("series").LevelFailed(); }, "a lost level"},
           {[&player] {
              // The flag alone breaks nothing. The series is reset when the next level change
              // finds it set.
              player.SetIntValue("last_level_failed", 1);
              Behaviour("series").LevelChanged();
            },
            "a level that took its life and was never won"}}) {
    // Cleared on each pass, since the LevelChanged call below stands for a won level and would
    // reset the series if the flag were set.
    player.SetIntValue("last_level_failed", 0);
    // One win more than the highest threshold of 3: the value goes on to 4 while the grade stays
    // at 3, the number of rewards.
    Win("series", 4);
    EXPECT_EQ(State("series").CurrentValue, 4) << name;
    EXPECT_EQ(State("series").Grade, 3) << name;
    Behaviour("series").LevelChanged();
    EXPECT_EQ(State("series").Grade, 3) << "a won level's change keeps the series";
    Behaviour("series").GiveReward();
    EXPECT_EQ(State("series").LastGrade, 0) << "the board pays the series, not the behaviour";
    breakSeries();
    EXPECT_EQ(State("series").CurrentValue, 0) << name;
    EXPECT_EQ(State("series").Grade, 0) << name;
    EXPECT_EQ(State("series").LastGrade, 0) << name;
  }
}

}  // namespace
}  // namespace ember
