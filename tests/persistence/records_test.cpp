/*
 * Checks the saved records one at a time: quests, buildings, friends' cooldowns and the snapshot
 * of the resources. They are built in memory or read from JSON text and compared after a few
 * changes, partly through the game's contexts; no test here writes a file.
 */
#include "ecs/contexts/quests_context.h"
#include "engine/data/json_mapper.h"
#include "foundation/time/server_time.h"
#include "persistence/progress_test.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "town/quests/quest_description.h"

namespace ember {
namespace {

class SavedRecords : public ProgressTest {};

TEST_F(SavedRecords, CompletedQuestsAreKeptOnceAndInLatinLetters) {
  auto state = FromJson<ActiveQuestsStateData>(
      R"({"LastCompleted": "\u0421at", "QuestIds": ["a\u0441t"], "_compeleted": ["\u0421at", "ads", "Cat", "ads"]})");
  state.MarkComplete("");
  state.MarkComplete("new");
  // The second "ads" is dropped and the empty id is ignored: three different ids and "new" make 4.
  EXPECT_EQ(state.CompletedCount(), 4);

  // Changing the letters makes two entries equal "Cat", and they become one. The second call finds
  // nothing to change and says so.
  EXPECT_TRUE(state.MigrateTranslit());
  EXPECT_FALSE(state.MigrateTranslit());
  state.RemoveFromCompleted("ads");
  EXPECT_EQ(ToJson(state), R"({"LastCompleted":"Cat","QuestIds":["act"],"_compeleted":["Cat","new"]})");

  Player().ReplaceActiveQuestsStateData(std::make_shared<ActiveQuestsStateData>(state));
  // An empty id counts as completed, though it is never stored.
  EXPECT_TRUE(contexts().IsAllCompleted(std::vector<std::string>{"Cat", "", "new"}));
  EXPECT_FALSE(contexts().IsAllCompleted(std::vector<std::string>{"Cat", "ads"}));
}

TEST_F(SavedRecords, TheNewestQuestTellsTheChapterAndTheDay) {
  EXPECT_EQ(ActiveQuestsStateData::GetChapter(), -1);
  const auto state = std::make_shared<ActiveQuestsStateData>();
  Player().ReplaceActiveQuestsStateData(state);
  EXPECT_EQ(ActiveQuestsStateData::GetGlobalDay(), -1);

  const struct {
    const char* id;
    const char* parentId;
    int chapter;
    int day;
  } kCases[] = {
      {"Ch07_bench", "Day13", 7, 3}, {"Ch7_bench", "Day", 0, -1}, {"C", "", 0, -1}, {"ads_quest", "Ads1", -1, -1}};
  for (const auto& [id, parentId, chapter, day] : kCases) {
    const auto description = std::make_shared<QuestTaskDescription>();
    description->Id = id;
    QuestsEntity& task = contexts().quests.CreateEntity();
    task.AddId(id);
    task.AddParentQuestId(parentId);
    task.AddQuestTaskDescription(description);
    // The ids pile up over the cases, and the last one must decide.
    state->QuestIds.push_back(id);
    EXPECT_EQ(ActiveQuestsStateData::GetChapter(), chapter) << id;
    EXPECT_EQ(ActiveQuestsStateData::GetLocalDay(), day) << id;
  }
}

TEST_F(SavedRecords, ABuildingHasOneStateWhichStaysSharedWithItsOwner) {
  AllBuildingStateData buildings;
  const auto add = [&](const std::string& id) {
    auto state = std::make_shared<BuildingStateData>(BuildingStateData{id, "plain"});
    buildings.Add(state);
    return state;
  };
  add("bench");
  const auto well = add("well");
  // Adding "bench" again replaces its state and moves it behind "well".
  add("bench");
  // Changed after it was added, and still seen in the JSON, because the list keeps the same object
  // and not a copy.
  well->PrefabId = "stone";
  EXPECT_EQ(ToJson(buildings),
            R"({"Values":[{"BuildingId":"well","PrefabId":"stone"},{"BuildingId":"bench","PrefabId":"plain"}]})");
}

TEST_F(SavedRecords, AFriendsCooldownEndsOnTheGameClock) {
  // Due in 1500 ms: after one second 500 ms are left, after two it is over.
  const FriendsCooldown cooldown{.ms = ServerTime::ToUnixTimeMs(StartClock().Now()) + 1500};
  Wait(1);
  EXPECT_FALSE(cooldown.IsCooldownOver());
  Wait(1);
  EXPECT_TRUE(cooldown.IsCooldownOver());
}

TEST_F(SavedRecords, ASnapshotOfNothingHasItsOwnFallbacks) {
  // Restarted without a load, so the snapshot is taken while the player has no values.
  Restart();
  ResourceData expected = ResourceData::Default();
  // These three fall back to 0 and not to the values of Default.
  expected.Coins = expected.CurrentMatchThreeLevel = expected.SyncVersion = 0;
  EXPECT_EQ(ToJson(Player().CreateResourceData()), ToJson(expected));
}

}  // namespace
}  // namespace ember
