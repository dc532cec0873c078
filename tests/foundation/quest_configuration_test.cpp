/*
 * Follows a task id from the quest files to the entity that the game works with. The fixture
 * registers an index with two day files, Configure loads a scene holding the QuestConfiguration,
 * and the quests context then answers lookups through it. Several tests ask before Configure as
 * well, since a lookup without a configuration must fail quietly. The last tests lay downloaded
 * bundles over the resources and check what may be replaced and what is refused.
 */
#include "foundation/quests/quest_configuration.h"

#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/quests_context.h"
#include "social/analytics/firebase_manager.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

using testing::ElementsAre;

// Builds a collection with a single quest. The tasks are pasted in as raw JSON, so an empty text
// gives a quest without tasks; the doubled braces are how fmt writes a literal one.
std::string Day(std::string_view id, std::string_view tasks) {
  return fmt::format(R"({{"$type": "QuestDescriptionCollectionAsset",
                          "Quests": {{"_quests": [{{"Id": "{}", "Tasks": [{}]}}]}}}})",
                     id, tasks);
}

class QuestIndex : public GameTest {
 public:
  // The order of Assets sets the day numbers: spring is 1, summer is 2. The tasks vary on purpose:
  // Type comes as a list of names and as a number, and the actions of "sow" include a null and a
  // nested composite.
  QuestIndex() {
    AddResource(
        "config/QuestsManager.json",
        R"({"$type": "QuestsManager", "Assets": ["Configuration/Quests/spring", "Configuration/Quests/summer"]})");
    AddResource("Configuration/Quests/spring.json", Day("spring", R"(
      {"Id": "dig", "Type": ["AutoStart", "InvisibleInQuestWindow"]},
      {"Id": "sow", "PostActions": [{"$type": "GrantQuestAction", "QuestIds": ["water"]}, null,
        {"$type": "QuestCompositeAction", "Actions": [{"$type": "GrantQuestAction", "QuestIds": ["mow"]}]}]},
      {"Id": "water", "Type": 128})"));
    AddResource("Configuration/Quests/summer.json", Day("summer", R"({"Id": "mow", "RequiredStars": 1})"));
  }

  QuestConfiguration& Configure() {
    return *LoadSceneText(R"({"nodes": [{"extends": "configuration"}]})").FindFirst<QuestConfiguration>();
  }

  QuestsContext& quests = contexts().quests;
};

TEST_F(QuestIndex, KnowsEachTasksDayAndWhatItGrants) {
  EXPECT_EQ(quests.WhichDayIsQuest("mow"), -1);
  // Index 1 is "sow". Its null action is skipped and the composite is opened, so "mow" is found
  // although it belongs to the other day.
  EXPECT_THAT(Configure().AllTasksDecompose().at(1).GrantQuests, ElementsAre("water", "mow"));
  EXPECT_EQ(quests.WhichDayIsQuest("mow"), 2);
  // Ids are case sensitive. Once configured, an unknown id gives day 1, not the -1 returned
  // without a configuration, so 1 alone does not prove that a task exists.
  EXPECT_EQ(quests.WhichDayIsQuest("MOW"), 1);
}

TEST_F(QuestIndex, AskingForATaskFilesItsWholeQuestOnce) {
  EXPECT_FALSE(quests.ById("sow"));
  Configure();
  EXPECT_EQ(quests.ById("sow")->parentQuestId().value, "spring");
  EXPECT_FALSE(quests.ById("Sow"));
  EXPECT_THAT(*quests.GetChapter("spring"), ElementsAre(quests.ById("dig"), quests.ById("sow"), quests.ById("water")));
  // One more than the three tasks of spring. The repeated lookups above have added no duplicates.
  EXPECT_EQ(quests.EntityCount(), 4);

  const QuestTaskDescription& dig = *quests.ById("dig")->questTaskDescription().value;
  EXPECT_TRUE(QuestHelper::IsAutoStart(dig) && QuestHelper::IsInvisibleInQuestWindow(dig));
  EXPECT_FALSE(QuestHelper::IsStrongMatch3Level(dig));
  EXPECT_TRUE(QuestHelper::IsStrongMatch3Level(*quests.ById("water")->questTaskDescription().value));
}

TEST_F(QuestIndex, ALookupLeavesBreadcrumbsThatShowHowFarItCame) {
  contexts().plugins.ReplaceFirebase(std::make_shared<FirebaseManager>(contexts()));
  const auto trailOf = [this](const std::string& id) {
    std::vector<std::string> trail;
    Lifetime listening;
    EngineLog::Written().Add(&listening, [&](const LogLine& line) {
      // Keeps only the last word of each breadcrumb, which is the step number or the closing
      // "NUll.".
      if (line.text.starts_with("Check Exception. ")) trail.push_back(line.text.substr(line.text.rfind(' ') + 1));
    });
    quests.ById(id);
    return trail;
  };

  EXPECT_THAT(trailOf("sow"), ElementsAre("1", "2", "3", "NUll."));
  Configure();
  // The first lookup goes through all six steps and files the whole quest. "dig" came along with
  // it, so its own lookup ends after step 2.
  EXPECT_THAT(trailOf("sow"), ElementsAre("1", "2", "3", "4", "5", "6"));
  EXPECT_THAT(trailOf("dig"), ElementsAre("1", "2"));
}

TEST_F(QuestIndex, TheVideoTaskNeedsNoFile) {
  QuestConfiguration& configuration = Configure();
  // Neither day file contains this id; the configuration supplies the quest itself.
  const QuestsEntity& task = *quests.ById(QuestConfiguration::ADS_QUEST_ID);
  EXPECT_EQ(task.questTaskDescription().value, configuration.GetAdsQuest()->Tasks.front());
  EXPECT_TRUE(QuestHelper::IsAsync(*task.questTaskDescription().value->PostActions.at(0)));
}

TEST_F(QuestIndex, ABundleReplacesOnlyTheDaysThatWereNotYetInUse) {
  QuestConfiguration& configuration = Configure();
  // This lookup puts spring into use before the bundle arrives, and that alone protects it from
  // being replaced.
  configuration.GetOrCreateQuestDescription("dig");
  ApplyBundleOf("quests", {{"spring.json", Day("new_spring", "")}, {"summer.json", Day("new_summer", "")}});
  EXPECT_EQ(configuration.GetOrCreateQuestDescription("dig")->Id, "spring");
  // The new summer has no tasks at all, so "mow" is still traced to its day by the index and not
  // by the content of the new file.
  EXPECT_EQ(configuration.GetOrCreateQuestDescription("mow")->Id, "new_summer");
}

TEST_F(QuestIndex, ADownloadedIndexThatLeadsNowhereGivesNoTask) {
  // The file really exists as a resource, so "escape" is refused for its path and not for being
  // absent. Of the others, "rake" points to a missing file and "swim" to a file that lacks the
  // task. These bad entries must not spoil "mow".
  AddResource("../outside.json", Day("outside", R"({"Id": "escape"})"));
  ApplyBundleOf("quests", {{"QuestsDecompose.json", R"({"$type": "QuestsDecompose", "Quests": [
    {"QuestCollectionID": "a", "PathToCollection": "Configuration/Quests/autumn", "Quests": [{"QuestID": "rake"}]},
    {"QuestCollectionID": "b", "PathToCollection": "../outside", "Quests": [{"QuestID": "escape"}]},
    {"QuestCollectionID": "c", "PathToCollection": "Configuration/Quests/summer",
     "Quests": [{"QuestID": "mow"}, {"QuestID": "swim"}]}]})"}});
  Configure();
  EXPECT_TRUE(quests.ById("mow"));
  for (const char* id : {"rake", "escape", "swim"}) EXPECT_FALSE(quests.ById(id)) << id;
}

TEST_F(QuestIndex, ADownloadedIndexThatNeedsItselfIsRefused) {
  Configure();
  // This index names itself as the source to be built from, which could never be resolved. The
  // earlier index stays in force, so "mow" keeps day 2.
  ApplyBundleOf("quests", {{"QuestsDecompose.json",
                            R"({"$type": "QuestsDecompose", "PathToQuestsManager": "QuestsDecompose"})"}});
  EXPECT_EQ(quests.WhichDayIsQuest("mow"), 2);
}

}  // namespace
}  // namespace ember
