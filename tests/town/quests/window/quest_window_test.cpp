/*
 * Checks what the quest window works out for the player: the progress bar and gift of a day, the
 * offer of the video quest, the notice at the end of the story, and opening by itself after an
 * early level. Each topic has its own fixture, which prepares tasks, preferences, level or clock.
 * Most tests then open the window, read its widgets or the task flags while it is open, and close
 * it so that the next opening decides afresh.
 */
#include "town/quests/window/quest_window.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/widgets/controls/ui_slider.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/config/meta_common_settings.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "foundation/time/server_time.h"
#include "persistence/records/active_quests_state_data.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A day of visible tasks followed by hidden ones.
std::string Day(std::string_view id, int visible, int hidden) {
  std::string list;
  for (int task = 0; task < visible + hidden; ++task) {
    // A separator goes before each entry except the first, and the hidden type is added once the
    // visible ones are through. Day with 1 and 2 gives the tasks _0, which is visible, and _1 and
    // _2, which are hidden.
    list += fmt::format(R"({}{{"Id": "{}_{}", "TitleId": "GUI/quests_title"{}}})", task ? ", " : "", id, task,
                        task < visible ? "" : R"(, "Type": ["InvisibleInQuestWindow"])");
  }
  return fmt::format(R"({{"$type": "QuestDescriptionCollectionAsset", "Quests": {{"_quests": [
    {{"Id": "{}", "Tasks": [{}]}}]}}}})",
                     id, list);
}

// The size of the longer day. Finish runs up to this number for the shorter day too, where the
// lookup finds nothing for the ids that are missing and skips them.
constexpr int kTasks = 6;

class QuestWindowProgress : public TownTest {
 public:
  QuestWindowProgress() {
    AddResource(
        "config/QuestsManager.json",
        R"({"$type": "QuestsManager", "Assets": ["Configuration/Quests/Ch08Day1", "Configuration/Quests/Ch08Day2"]})");
    AddResource("Configuration/Quests/Ch08Day1.json", Day("Ch08Day1", 6, 0));
    AddResource("Configuration/Quests/Ch08Day2.json", Day("Ch08Day2", 1, 2));
    EnterTown();
  }

  /// Marks the first tasks of a day done, and one of them the last done.
  static void Finish(const std::string& day, int completed, int last) {
    QuestsContext& quests = contexts().quests;
    for (int task = 0; task < kTasks; ++task) {
      if (const Ref<QuestsEntity> entity = quests.ById(fmt::format("{}_{}", day, task))) {
        // Writes the flag in both directions, so a case does not inherit the finished tasks of the
        // case before it on the same day.
        entity->SetCompleted(task < completed);
      }
    }
    // Set apart from the flags, so a case can have more tasks done than its last id suggests. The
    // id also carries the day, as in Ch08Day1_2.
    contexts().playerData.activeQuestsStateData().value->LastCompleted = fmt::format("{}_{}", day, last);
  }
};

TEST_F(QuestWindowProgress, ShowsTheShareOfTheDaysVisibleTasksUpToItsClosingScenes) {
  struct Case {
    std::string day;
    int completed;
    int last;
    float bar;
    bool gift;
  };
  // One visible task of a day is not counted, so the first day divides by 6 - 1 = 5 and three
  // finished tasks fill 3/5 = 0.6. The second day would divide by 1 - 1 = 0, and its bar has to be
  // full instead. The numbers for last are positions counted from zero.
  const std::vector<Case> cases = {
      {"Ch08Day1", 3, 2, 0.6f, false},  // 3 of the 5 that count
      {"Ch08Day1", 5, 3, 1.0f, true},   // all done: the gift waits
      {"Ch08Day1", 6, 4, 0.0f, false},  // the two last tasks are the day's closing scenes
      {"Ch08Day2", 1, 0, 1.0f, false},  // a day of one visible task has nothing to divide
  };
  for (const Case& each : cases) {
    Finish(each.day, each.completed, each.last);
    GameUIEntity& popup = contexts().FindOrCreatePopup("QuestWindow");
    popup.SetOpen(true);
    // Long enough for the slider to arrive at its value, since it is compared to within 0.0001.
    Wait(1.8);
    const QuestWindow& window = *popup.instance().value.As<QuestWindow>();
    EXPECT_NEAR(window.slider->value, each.bar, 1e-4) << each.day << " with " << each.completed << " done";
    EXPECT_FALSE(std::isnan(window.slider->value));
    EXPECT_EQ(window.IsGiftAnimating(), each.gift);
    // The popup is shared between the cases, so it is closed and given a second to go before the
    // next case opens it with other numbers.
    contexts().gameUI.CloseAllPopups();
    Wait(1);
  }
}

/// The video quest of a player far enough into the puzzle for it, decided each time the window opens.
class VideoQuest : public TownTest {
 public:
  static const ADWatchTaskData& Settings() {
    return contexts().assets.configurableRoot().value->MetaSettings->MetaCommon().AdWatchTaskData;
  }
  // Seconds since the epoch of ServerTime. The stored reset time uses this scale directly, while
  // the time of the last video is kept in minutes and needs a division by 60.
  static double SecondsNow() { return (ServerTime::SharedInstance()->Now() - ServerTime::Epoch).TotalSeconds(); }

  void Enter() {
    EnterTown();
    // Sets exactly the lowest level that the settings allow, so the level itself never stands in
    // the way of the offer.
    Contexts::SetMatch3Level(Settings().MinLevel);
    Wait(0.1);
  }
  /// Opens the window and closes it again.
  bool IsOffered() {
    contexts().FindOrCreatePopup("QuestWindow").SetOpen(true);
    Wait(0.5);
    // Read while the window is still open, because the decision is made on opening. Callers that
    // only need the decision to be made ignore the result.
    const bool isOffered = contexts().quests.ById("ads_quest")->isActive();
    contexts().gameUI.CloseAllPopups();
    Wait(0.5);
    return isOffered;
  }
  static double HoursToReset() {
    return (ParseNumber<double>(Prefs().GetAsText("next_time_for_reset")).value() - SecondsNow()) / 3600;
  }
};

TEST_F(VideoQuest, IsOfferedAfterItsCooldownWhileVideosAreLeftAndAgainAfterTheReset) {
  Enter();
  ASSERT_GT(Settings().MinLevel, 6) << "videos are for players past the first levels";
  EXPECT_TRUE(IsOffered()) << "the first decision starts the counting";
  EXPECT_EQ(Prefs().GetInt("watch_times"), 0);

  struct Case {
    double minutesAgo;
    int watched;
    bool isOffered;
  };
  const double cooldown = Settings().CooldownMinutes;
  const int most = Settings().MaxTimes;
  // The limits are tried from both sides. One minute short of the cooldown refuses, one minute
  // past it with a video left offers, and past it with the full number watched refuses. The values
  // come from the settings, so the cases follow a change there.
  for (const Case& each :
       std::vector<Case>{{cooldown - 1, 0, false}, {cooldown + 1, most - 1, true}, {cooldown + 1, most, false}}) {
    Prefs().SetString("free_coins_task_last", fmt::format("{}", SecondsNow() / 60 - each.minutesAgo));
    Prefs().SetInt("watch_times", each.watched);
    EXPECT_EQ(IsOffered(), each.isOffered) << each.minutesAgo << " minutes after a video, " << each.watched << " seen";
  }
  // Grouping dots and a decimal comma keep this text from being read as a number. With the watched
  // count back at 0, an offer is the expected answer.
  Prefs().SetString("free_coins_task_last", "29.147.760,5");
  Prefs().SetInt("watch_times", 0);
  EXPECT_TRUE(IsOffered()) << "a moment that cannot be read counts as no video yet";

  // Moves the clock one second past the stored reset. The next opening has to put both the watched
  // count and the time of the last video back to zero.
  platform.clocks.Advance(HoursToReset() * 3600 + 1);
  EXPECT_TRUE(IsOffered());
  EXPECT_EQ(Prefs().GetInt("watch_times"), 0);
  EXPECT_EQ(Prefs().GetAsText("free_coins_task_last"), "0");
}

TEST_F(VideoQuest, BeginsItsDayAtTenInTheMorningLocalTime) {
  // The machine's clock stands at noon in universal time.
  platform.clocks.SetUtcOffsetSeconds(-3 * 3600);
  Enter();
  // Called for its effect: opening the window stores the reset time that HoursToReset reads.
  IsOffered();
  EXPECT_NEAR(HoursToReset(), 1, 0.01) << "at nine, today's ten o'clock";

  platform.clocks.SetUtcOffsetSeconds(-1 * 3600);
  // Without this key the next opening counts as the first decision again and works out a new reset
  // time. The 23 hours expected below depend on that.
  Prefs().DeleteKey("free_coins_task_last");
  IsOffered();
  EXPECT_NEAR(HoursToReset(), 23, 0.01) << "at eleven, tomorrow's";
}

class QuestWindowEndOfContent : public TownTest {
 public:
  /// Opens the window, tells whether it shows the notice in place of the rows, and closes it again.
  bool ShowsTheNotice() {
    GameUIEntity& popup = contexts().FindOrCreatePopup("QuestWindow");
    popup.SetOpen(true);
    Wait(0.5);
    const QuestWindow& window = *popup.instance().value.As<QuestWindow>();
    const bool notice = window.GameOverText->IsActive();
    // Exactly one of the two may be active. Both together, or neither, fails here, whatever the
    // calling test expects of the notice.
    EXPECT_NE(notice, window.QuestTaskViewRoot->IsActive()) << "the notice stands in place of the rows";
    contexts().gameUI.CloseAllPopups();
    Wait(0.5);
    return notice;
  }
};

TEST_F(QuestWindowEndOfContent, SaysThatTheStoryHasEndedWhileTheLastTaskIsActiveBeforeAnyLevelIsPlayed) {
  EnterTown();
  // A game started again in the town has not played a level, which is what hands the puzzle its own configuration.
  ASSERT_FALSE(contexts().assets.hasGameConfig());
  const std::string& last = contexts().assets.resourceRoot().value->GameConfig->GetLastQuestBlock();
  ASSERT_FALSE(last.empty());
  // A reference to the live list, so adding and erasing the id changes what the next opening sees,
  // with no saving or loading in between.
  std::vector<std::string>& ids = contexts().playerData.activeQuestsStateData().value->QuestIds;

  EXPECT_FALSE(ShowsTheNotice());
  ids.push_back(last);
  EXPECT_TRUE(ShowsTheNotice());
  // Taking the id out again has to bring back the rows, so the notice depends on the current list
  // and is not remembered from the last opening.
  std::erase(ids, last);
  EXPECT_FALSE(ShowsTheNotice());
}

class QuestWindowAutoOpen : public TownTest {
 public:
  static bool IsOpen() {
    // HasPopup is asked first, because FindOrCreatePopup would create the window merely by being
    // asked about it.
    return contexts().HasPopup("QuestWindow") && contexts().FindOrCreatePopup("QuestWindow").isOpen();
  }
  static int Last() { return contexts().playerData.questWindowLastMatch3Level().value; }
};

TEST_F(QuestWindowAutoOpen, OpensAfterEachNewEarlyLevelOnceTheFirstHasBeenSeen) {
  EnterTown();
  // Level 2 only records a starting value of 1 and leaves the window closed. Level 3 is the first
  // that opens it.
  Contexts::SetMatch3Level(2);
  Wait(1);
  EXPECT_FALSE(IsOpen()) << "the first early level only starts the count";
  EXPECT_EQ(Last(), 1);

  Contexts::SetMatch3Level(3);
  // The window opens with a delay: it is still closed after 0.3 seconds and has to be open after
  // 0.7.
  Wait(0.3);
  EXPECT_FALSE(IsOpen());
  Wait(0.4);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Last(), 3);

  contexts().gameUI.CloseAllPopups();
  Wait(0.5);
  // Level 7 is no longer an early one, so the window stays closed and the remembered level stays
  // at 3.
  Contexts::SetMatch3Level(7);
  Wait(1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Last(), 3);
}

}  // namespace
}  // namespace ember
