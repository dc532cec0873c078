/*
 * Checks which analytics events reach the service journal and with what values. Events are sent
 * through the Firebase and attribution managers or by the game itself, and are read back from the
 * journal file as one JSON object per line. That file outlives a restart of the game, so a test
 * can count events over several runs.
 */
#include "ecs/contexts/plugins_context.h"
#include "engine/core/strings.h"
#include "social/analytics/af_manager.h"
#include "social/analytics/firebase_manager.h"
#include "social/services/service_journal.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AnalyticsEvents : public TownTest {
 public:
  /// The values of each event of that name so far, across restarts.
  std::vector<std::string> Sent(std::string_view name) {
    // The events are read from the file, so what the journal still holds back has to be written
    // out first.
    Service<ServiceJournal>().Flush();
    std::vector<std::string> values;
    // A missing file counts as empty and gives no events, and the empty piece after the last line
    // break is skipped.
    for (const std::string& line : Split(platform.files.Read(Service<ServiceJournal>().Path()).value_or(""), '\n')) {
      if (line.empty()) continue;
      const Json event = Json::Parse(line);
      if (event.At("name").AsString() == name) values.push_back(event.At("values").Dump());
    }
    return values;
  }
};

TEST_F(AnalyticsEvents, AreDroppedUntilTheServiceIsReadyAndThenSayWhereThePlayerIs) {
  FirebaseManager analytics(contexts());
  analytics.BankOpen(BankOpenType::TopPanelClick);
  Tick(2);
  analytics.BankOpen(BankOpenType::RightPanelClick);
  // The click takes its entry_source from the bank opening before it, which is why 2 is expected
  // in both events.
  analytics.BankClick("free_coins");

  const std::string place =
      R"("first_24h":1,"match3_level":1,"story_quests":0,"story_location":"typography","story_day":1)";
  EXPECT_THAT(Sent("bank_open"), ElementsAre("{" + place + R"(,"entry_source":2})"));
  EXPECT_THAT(Sent("bank_click"), ElementsAre(R"({"entry_source":2,"item_name":"free_coins",)" + place + "}"));
}

TEST_F(AnalyticsEvents, ThatHappenOnceAreNotRepeatedAfterARestart) {
  EnterTown();
  Analytics()->TutorialStep(-2);
  Tick();
  Restart();
  EnterTown();
  Analytics()->TutorialStep(6);

  // The list is exact, so neither the second town entry nor step 6 after the restart may add a
  // start event.
  EXPECT_THAT(Sent("tutorial_step_start"), ElementsAre(HasSubstr(R"("step_id":-1)"), HasSubstr(R"("step_id":-2)")));
  EXPECT_EQ(Sent("location_start").size(), 1U);
  EXPECT_EQ(Sent("loading_game_step_complete").size(), 10U);
}

TEST_F(AnalyticsEvents, StopOnADevelopersDevice) {
  // The list names this very device next to another, and it is in place before the restart that
  // has to find it.
  platform.files.Write(settings.dataFolder + "/content/game-p1/settings/list_ads_dev.api",
                       fmt::format(R"({{"ids": ["other", "{}"]}})", platform.device.facts.uniqueId));
  settings.contentUrl = "file://" + settings.dataFolder + "/content/";
  Restart();
  FirebaseManager analytics(contexts());
  Wait(2);
  analytics.WheelOpen();
  EXPECT_THAT(Sent("wheel_open"), IsEmpty());
  EXPECT_TRUE(Contexts::IsDevLogs());
}

TEST_F(AnalyticsEvents, OnlyMilestonesAreAttributed) {
  AFManager attribution;
  // Levels 11 and 16 must add nothing under either name, and level 15 has an event name of its
  // own.
  for (const int level : {10, 11, 15, 16}) attribution.LevelCompleted(level);
  EXPECT_THAT(Sent("af_level_achieved"), ElementsAre(R"({"af_level":"10"})"));
  EXPECT_THAT(Sent("af_level_achieved_15"), ElementsAre(R"({"af_level":"15"})"));
}

TEST_F(AnalyticsEvents, TheJournalStaysBounded) {
  ServiceJournal& journal = Service<ServiceJournal>();
  // The names alone come to 2,000,000 bytes. Calling value() on the ".old" file below also demands
  // that it exists, so the journal must have rolled over at least once.
  for (int line = 0; line < 2000; ++line) journal.Record("test", std::string(1000, 'x'), {});
  journal.Flush();
  EXPECT_LE(platform.files.Read(journal.Path()).value().size(), ServiceJournal::kMaxFileBytes);
  EXPECT_LE(platform.files.Read(journal.Path() + ".old").value().size(), ServiceJournal::kMaxFileBytes);
}

}  // namespace
}  // namespace ember
