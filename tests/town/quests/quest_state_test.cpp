/*
 * Checks what is remembered about tasks: the saved list of active ids and how it is put right on
 * entering the town, the stored key by which a developer picks a task, and the analytics events
 * for a start and a completion. The fixture registers a small day before the town is entered. The
 * tests then prepare a state or call QuestHelper directly, and read the outcome from task flags,
 * preferences and the journal.
 */
#include <string>
#include <vector>

#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/records/active_quests_state_data.h"
#include "social/services/service_journal.h"
#include "support/game/town_test.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A day whose opening grants two tasks, one to pay for and one free, beside a task that waits to be alone.
constexpr std::string_view kDay = R"({"$type": "QuestDescriptionCollectionAsset", "Quests": {"_quests": [
  {"Id": "Ch09Day1", "Tasks": [
    {"Id": "Ch09Day1_Open", "TitleId": "GUI/quests_title",
     "PostActions": [{"$type": "GrantQuestAction", "QuestIds": ["Ch09Day1_Paint", "Ch09Day1_Sweep"]}]},
    {"Id": "Ch09Day1_Paint", "RequiredStars": 10, "TitleId": "GUI/quests_title"},
    {"Id": "Ch09Day1_Sweep", "TitleId": "GUI/quests_title"},
    {"Id": "Ch09Day1_Alone", "Type": ["AutoStart", "InvisibleInQuestWindow", "WaitForAlone"]}]}]}})";

class QuestState : public TownTest {
 public:
  QuestState() : TownTest(Story::Left) {
    AddResource("config/QuestsManager.json",
                R"({"$type": "QuestsManager", "Assets": ["Configuration/Quests/Ch09Day1"]})");
    AddResource("Configuration/Quests/Ch09Day1.json", kDay);
  }

  static QuestsEntity& Task(const std::string& id) { return *contexts().quests.ById(id); }
  static ActiveQuestsStateData& State() { return *contexts().playerData.activeQuestsStateData().value; }

  /// The values of each analytics event of that name so far.
  std::vector<std::string> Sent(std::string_view name) {
    // Flushed first, because the events are read from the journal's file. Each result is the
    // dumped JSON of one event's values, in the order of the file, so tests match on pieces of
    // text.
    Service<ServiceJournal>().Flush();
    std::vector<std::string> values;
    for (const std::string& line : Split(platform.files.Read(Service<ServiceJournal>().Path()).value_or(""), '\n')) {
      if (line.empty()) continue;
      const Json event = Json::Parse(line);
      if (event.At("name").AsString() == name) values.push_back(event.At("values").Dump());
    }
    return values;
  }
};

TEST_F(QuestState, ASavedStateLosesItsDoneAndUnknownTasksAndGetsBackWhatADoneTaskGranted) {
  // The state has to be on disk before EnterTown, which loads it. Open is done, so it leaves the
  // list and its grants are looked at again: Paint comes back, while Sweep is marked complete and
  // does not. Gone belongs to no day and is dropped. Alone stays, which makes the list Alone,
  // Paint.
  ActiveQuestsStateData saved;
  saved.QuestIds = {"Ch09Day1_Open", "Ch09Day1_Alone", "Ch00Day9_Gone"};
  saved.MarkComplete("Ch09Day1_Open");
  saved.MarkComplete("Ch09Day1_Sweep");
  Extensions::Save(saved, Paths::ActiveQuestFilePath());

  EnterTown();
  Wait(0.5);
  EXPECT_THAT(State().QuestIds, ElementsAre("Ch09Day1_Alone", "Ch09Day1_Paint"));
  EXPECT_TRUE(Task("Ch09Day1_Paint").isActive());
  EXPECT_EQ(Prefs().GetInt("Ch09Day1_Paint_started"), 1);
  EXPECT_FALSE(Task("Ch09Day1_Sweep").isActive()) << "a granted task that is done stays done";
  EXPECT_TRUE(Task("Ch09Day1_Sweep").isCompleted());
  EXPECT_TRUE(Task("Ch09Day1_Alone").isActive());
  EXPECT_FALSE(Task("Ch09Day1_Alone").isStarted()) << "it waits while a task to be paid for is on offer";
}

TEST_F(QuestState, ADevelopersChoiceOfTaskIsFoundUnderTheOtherSpellingsOfItsId) {
  EnterTown();
  const ConfigurableRoot* configurable = contexts().assets.configurableRoot().value.Get();
  PlayerDataContext& player = contexts().playerData;

  // No spelling of this id leads to a task. The failed choice is reported and changes nothing: the
  // key stays stored and the list of active ids stays empty.
  player.SetStringValue(QuestHelper::ActiveQuestKey, "Ch9_Day1_Nothing");
  QuestHelper::MakeActive(contexts().quests, State(), configurable);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can't find quest with id: Ch9_Day1_Nothing")));
  EXPECT_TRUE(player.HasKey(QuestHelper::ActiveQuestKey));
  EXPECT_THAT(State().QuestIds, IsEmpty());

  // The chapter without its leading zero and an underscore before the day.
  player.SetStringValue(QuestHelper::ActiveQuestKey, "Ch9_Day1_Paint");
  QuestHelper::MakeActive(contexts().quests, State(), configurable);
  EXPECT_TRUE(Task("Ch09Day1_Paint").isActive());
  EXPECT_TRUE(Task("Ch09Day1_Paint").isStarted());
  // The list holds the id as it was typed, while the flags are set on the task that was found
  // under Ch09Day1_Paint.
  EXPECT_THAT(State().QuestIds, ElementsAre("Ch9_Day1_Paint"));
  // A choice that succeeded uses up its key, so a later call does not make the same task active
  // again.
  EXPECT_FALSE(player.HasKey(QuestHelper::ActiveQuestKey));
}

TEST_F(QuestState, ATasksFirstStartAndFirstCompletionAreEachReportedOnceWithTheMinutesBetween) {
  EnterTown();
  QuestHelper::QuestCanBeStarted("Ch09Day1_Paint");
  // The clock moves by 150 seconds, which is two and a half minutes, so the digit 2 has to follow
  // the key in the completion event.
  platform.clocks.Advance(150);
  QuestHelper::QuestCompleted("Ch09Day1_Paint", 10, 4);
  // The second start and the second completion repeat the first pair exactly. ElementsAre with a
  // single matcher fails on a second event, so the repeats must not reach the journal.
  QuestHelper::QuestCanBeStarted("Ch09Day1_Paint");
  QuestHelper::QuestCompleted("Ch09Day1_Paint", 10, 4);

  EXPECT_THAT(Sent("story_quest_start"), ElementsAre(HasSubstr(R"("quest_id":"Ch09Day1_Paint")")));
  EXPECT_THAT(Sent("story_quest_complete"), ElementsAre(HasSubstr(R"("time_till_complete":2)")));
}

}  // namespace
}  // namespace ember
