/*
 * Checks which files and profile nodes a save request produces, and when the server is flushed.
 * Requests go through Player().Save and are carried out in a pass, which SaveNow or SavePending
 * runs; one test drives a SaveDataSystem by hand instead. The tests see the result in the data
 * folder, in the nodes of the TorvixProfile singleton and in the server log. Nodes and flushes
 * appear only after LogIn, while files are written without it.
 */
#include "events/calendar/mini_event_data.h"
#include "persistence/progress_test.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/torvix_profile.h"
#include "social/analytics/crash_report.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class SavingProgress : public ProgressTest {
 public:
  // Without quest data the Quests part is reported as failed and writes no file, as a later test
  // shows by removing it.
  SavingProgress() { Player().ReplaceActiveQuestsStateData(std::make_shared<ActiveQuestsStateData>()); }

  static void LogIn() {
    const protowire::ProfileMessage profile;
    TorvixProfile::GetInstance().Init(&profile);
  }
  static const TorvixProfileSaveData::Nodes& Nodes() {
    return TorvixProfile::GetInstance().GetProfileData().GetFields();
  }

  /// With no server, each flush leaves one failure in the log.
  static int Flushes() {
    // The search resumes one character after each match, so it moves on and ends at npos.
    const std::string& log = ServerLog::getLog();
    int count = 0;
    for (auto at = log.find("Response Error"); at != log.npos; at = log.find("Response Error", at + 1)) ++count;
    return count;
  }

  /// Deletes the saves, and returns their names.
  std::vector<std::string> TakeFiles() {
    std::vector<std::string> names = platform.files.List(settings.dataFolder);
    // The preferences share the folder but are no save; they hold the keys and flush markers, and
    // stay.
    std::erase(names, "preferences.json");
    for (const std::string& name : names) platform.files.Remove(PathOf(name));
    return names;
  }
};

TEST_F(SavingProgress, ARequestWritesItsPartsAndAlwaysTheResources) {
  const std::pair<DataTypes, std::vector<std::string>> kCases[] = {
      {DataTypes::Resources, {}},
      {DataTypes::Characters, {"CharStates"}},
      {DataTypes::Quests | DataTypes::Objects, {"ActiveQuests", "MapState"}},
      {DataTypes::Friends, {"friends"}},
      {DataTypes::TutorSteps, {"AnalyticsTutorState"}},
      {DataTypes::Events, {"Events", "EventsCalendar"}},
  };
  for (auto [types, files] : kCases) {
    SaveNow(types);
    // These two come with every request, even one for Resources alone.
    files.insert(files.end(), {"data", "BoosterTutorData"});
    EXPECT_THAT(TakeFiles(), testing::UnorderedElementsAreArray(files));
    EXPECT_FALSE(Player().HaveCurrentSaveData(types));
  }

  // Without a calendar neither "Events" nor "EventsCalendar" is written, only the two files that
  // come with every request.
  Player().miniEventsListData().value->SetCalendar(nullptr);
  SaveNow(DataTypes::Events);
  EXPECT_THAT(TakeFiles(), ElementsAre("BoosterTutorData", "data"));
  EXPECT_TRUE(Nodes().empty());
  EXPECT_EQ(Flushes(), 0);
}

TEST_F(SavingProgress, TheProfileGetsEachPartAndOneFlushForAPass) {
  LogIn();
  Player().ReplacePlayerName("Ann");
  Player().activeQuestsStateData().value->LastCompleted = "bench";
  // Asked for apart from the rest, yet it shares their pass, so one flush is expected below and
  // not two.
  Player().Save(DataTypes::Friends);
  SaveNow(DataTypes::All);

  // The resources are compared with fresh JSON because their file is encrypted; the other nodes
  // must equal their files' text.
  TorvixProfileSaveData::Nodes expected{{"player_name", "Ann"}, {"resources", ToJson(Player().CreateResourceData())}};
  for (const auto& [node, file] : std::map<std::string, std::string>{{"characters", "CharStates"},
                                                                     {"quests", "ActiveQuests"},
                                                                     {"tutorState", "AnalyticsTutorState"},
                                                                     {"objects", "MapState"},
                                                                     {"calendar", "EventsCalendar"},
                                                                     {"events", "Events"},
                                                                     {"friends", "friends"},
                                                                     {"boosterTutorData", "BoosterTutorData"}}) {
    expected[node] = ReadFile(file).value();
  }
  EXPECT_EQ(Nodes(), expected);
  EXPECT_EQ(Nodes().at("quests"), R"({"LastCompleted":"bench","QuestIds":[],"_compeleted":["bench"]})");
  EXPECT_EQ(Flushes(), 1);
}

TEST_F(SavingProgress, AChangeOfProgressAwaitsAFlush) {
  SaveNow(DataTypes::Resources);
  SaveNow(DataTypes::Resources);
  EXPECT_EQ(Prefs().GetInt("save_was_here"), 1);
  EXPECT_EQ(Prefs().GetInt("is_correct_last_flush"), 1);

  // The second save above changed nothing and left the marker at 1. New stars make the next save
  // set it to 0, as the server has not had them yet.
  Player().ReplaceStars(3);
  SaveNow(DataTypes::Resources);
  EXPECT_EQ(Prefs().GetInt("is_correct_last_flush"), 0);
  EXPECT_EQ(Prefs().GetInt("local_stars_last"), 3);
}

TEST_F(SavingProgress, APartThatFailsOrIsAbsentIsReportedAndSparesTheOthers) {
  LogIn();
  Player().RemoveActiveQuestsStateData();
  Player().ReplaceSceneStateData(nullptr);
  // Makes "EventsCalendar" a folder, so that the file of that name cannot be written. The "events"
  // node must still arrive.
  WriteFile("EventsCalendar/in_the_way", "");
  SaveNow(DataTypes::All);

  EXPECT_THAT(CrashReport::Lines(), ElementsAre(StartsWith("Quests save: "), StartsWith("Objects save: "),
                                                StartsWith("Events calendar save: ")));
  EXPECT_THAT(Nodes(), ElementsAre(testing::Key("boosterTutorData"), testing::Key("characters"), testing::Key("events"),
                                   testing::Key("friends"), testing::Key("resources"), testing::Key("tutorState")));
  EXPECT_EQ(Flushes(), 1);
}

TEST_F(SavingProgress, ProgressThatIsNotLoadedIsNotSavedOver) {
  Player().ReplaceCoins(777);
  SaveNow(DataTypes::Resources);
  Restart();
  // Runs between Restart and Load, when the player's progress is not in memory. Had it written
  // anything, the load below would not find 777.
  SaveNow(DataTypes::All);
  Load();
  EXPECT_EQ(Contexts::Coins(), 777);
}

TEST_F(SavingProgress, RequestsOfOnePassWriteEachPartOnce) {
  SaveNow(DataTypes::Resources);
  const std::string key = Prefs().GetString("aes_key");
  Player().Save(DataTypes::Quests);
  Player().Save(DataTypes::Friends);
  Player().Save(DataTypes::Quests);
  SavePending();
  // Each write of the resources keeps the key of the file that it replaces.
  EXPECT_EQ(Prefs().GetString("aes_key_previous"), key);
  EXPECT_THAT(TakeFiles(), ElementsAre("ActiveQuests", "BoosterTutorData", "data", "friends"));
  EXPECT_FALSE(Player().HaveCurrentSaveData(DataTypes::Quests | DataTypes::Friends));
}

TEST_F(SavingProgress, RequestsMadeWhileNothingListensAreWrittenLater) {
  SaveDataSystem system(contexts());
  // Requests must outlast the time off, whether the system is switched back on at once or a second
  // later.
  for (const double secondsOff : {0.0, 1.0}) {
    system.SetReacting(false);
    Player().Save(DataTypes::Quests);
    Player().Save(DataTypes::Friends);
    Player().Save(DataTypes::Friends);
    Wait(secondsOff);
    // Runs with reacting off: it must neither write the requests nor drop them, since the next
    // Execute has to find them.
    system.Execute();
    EXPECT_THAT(TakeFiles(), testing::IsEmpty());

    system.SetReacting(true);
    system.Execute();
    EXPECT_THAT(TakeFiles(), ElementsAre("ActiveQuests", "BoosterTutorData", "data", "friends")) << secondsOff;
  }
}

}  // namespace
}  // namespace ember
