/*
 * Checks the cheat that starts the game at a chosen chapter and day. A game is saved first, then
 * the reset is asked for, and the tests look at the files, the preferences and the live player
 * data. A request that is refused or finds no usable stored chapter must leave that game alone.
 * The very first chapter wipes it, and a stored one replaces it with four parts: town, resources,
 * quests and characters.
 */
#include "debug/town/chapter_reset.h"

#include <optional>

#include "debug/town/stored_chapter.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/data/json_mapper.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/saving/aes_tool.h"
#include "support/game/game_test.h"
#include "town/characters/characters_helper.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

constexpr const char* kOldTown = R"({"ActiveScene": "land"})";
constexpr const char* kPreference = "a_preference_of_the_player";

class ChapterStart : public GameTest {
 public:
  /// The game that the player has before a chapter is asked for.
  void SaveAGame() {
    // The configuration comes before the save, so the reset later meets a game that is set up as
    // well as stored.
    InjectConfiguration();
    Extensions::Save(std::string(kOldTown), Paths::SceneDataFilePath());
    Prefs().SetString(kPreference, "kept");
  }
  static std::optional<std::string> Town() { return FileManager::ReadTextFromFile(Paths::SceneDataFilePath()); }
  // Compares the stored text as a whole. A missing file gives an empty optional, which equals no
  // text, so a wiped town counts as not kept.
  static bool KeepsTheGame() { return Town() == kOldTown && Prefs().HasKey(kPreference); }

  /// A stored chapter of the given name, with these coins and this active scene.
  void StoreChapter(const std::string& name, int coins, const std::string& scene) {
    SceneStateData town;
    town.ActiveScene = scene;
    ResourceData resources;
    resources.Coins = coins;
    ActiveQuestsStateData quests;
    // This quest differs from the chapter's own name, so a test can tell the saved quest list from
    // the active quest.
    quests.QuestIds = {"Ch01Day1_Rubbish"};
    // A list whose items are themselves JSON written as text, hence the escaped quotes inside.
    const std::string characters = R"([ "{\"npc\":\"nessa\",\"state\":{\"skin\":2,\"isActive\":true}}" ])";
    AddResource(StoredChapter::kFolder + name + ".json",
                StoredChapter::Compose(ToJson(town), ToJson(resources), ToJson(quests), characters));
  }
};

// One request that must fail: what is asked for, what is stored under that name and the outcome
// expected. `name` also becomes the name of the test case, so it must be unique and made of
// letters, digits or underscores.
struct Refusal {
  const char* name;
  const char* chapter;
  const char* day;
  /// The text of the resource that the chapter and day name, if any.
  const char* stored;
  ChapterReset::Outcome outcome;
};

class ChapterThatCannotStart : public ChapterStart, public testing::WithParamInterface<Refusal> {};

/// Whatever was asked for, nothing is wiped unless the chapter can start.
TEST_P(ChapterThatCannotStart, LeavesTheSavesAndPreferencesAsTheyWere) {
  SaveAGame();
  const Refusal& refusal = GetParam();
  // Without a stored text no resource is added, either because the chapter is to be missing or
  // because its name is refused.
  if (refusal.stored) {
    // The file name is built by the same function that the game code offers for chapter and day,
    // so the broken text lies where the reset will look.
    AddResource(std::string(StoredChapter::kFolder) + StoredChapter::NameOf(refusal.chapter, refusal.day) + ".json",
                refusal.stored);
  }
  EXPECT_EQ(ChapterReset::Prepare(contexts(), refusal.chapter, refusal.day), refusal.outcome);
  EXPECT_TRUE(KeepsTheGame());
}

// A stored chapter is a list of four: three texts and a list of characters. Three items are too
// few, and the number 5 is no text. Coins of "many" sit inside a well-formed item, so the parts
// have to be read through before anything is wiped. A path, a slash, a blank or an empty day is
// refused for its form alone.
INSTANTIATE_TEST_SUITE_P(
    Cheats, ChapterThatCannotStart,
    testing::Values(Refusal{"Missing", "01", "8", nullptr, ChapterReset::Outcome::Missing},
                    Refusal{"NoJson", "01", "1", "not a save", ChapterReset::Outcome::Missing},
                    Refusal{"TooFewItems", "01", "1", R"(["{}", "{}", "{}"])", ChapterReset::Outcome::Missing},
                    Refusal{"ItemIsNoText", "01", "1", R"(["{}", 5, "{}", []])", ChapterReset::Outcome::Missing},
                    Refusal{"BadResources", "01", "1", R"(["{}", "{\"Coins\": \"many\"}", "{}", []])",
                            ChapterReset::Outcome::Missing},
                    Refusal{"BadCharacters", "01", "1", R"(["{}", "{}", "{}", ["not a character"]])",
                            ChapterReset::Outcome::Missing},
                    Refusal{"PathInChapter", "../01", "1", nullptr, ChapterReset::Outcome::Refused},
                    Refusal{"SlashInDay", "01", "1/../2", nullptr, ChapterReset::Outcome::Refused},
                    Refusal{"EmptyDay", "02", "", nullptr, ChapterReset::Outcome::Refused},
                    Refusal{"Blank", " 1", "1", nullptr, ChapterReset::Outcome::Refused}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(ChapterStart, TheFirstChapterWipesAllWithoutReadingAnyStoredOne) {
  SaveAGame();
  // A stored first chapter would be refused, were it read.
  AddResource(std::string(StoredChapter::kFolder) + "Ch1Day1_Intro.json", "not a save");
  // Chapter "1" is not the same as "01": this pair starts afresh, while "01" with day "1" looks
  // for a stored chapter.
  EXPECT_EQ(ChapterReset::Prepare(contexts(), "1", "1"), ChapterReset::Outcome::Afresh);
  EXPECT_FALSE(Town());
  EXPECT_FALSE(Prefs().HasKey(kPreference));
}

TEST_F(ChapterStart, AStoredChapterReplacesTheGameAndMakesItsDayTheOneToPlay) {
  SaveAGame();
  // The name that chapter "01" and day "1" lead to. The coins and the scene differ from the saved
  // game, so old values cannot pass for new ones.
  StoreChapter("Ch01Day1_Intro", 4321, "city");
  EXPECT_EQ(ChapterReset::Prepare(contexts(), "01", "1"), ChapterReset::Outcome::Stored);

  EXPECT_FALSE(Prefs().HasKey(kPreference));
  // The resources are read back through the AES tool, unlike the town's text, and a missing file
  // fails the test here by an exception.
  const ResourceData saved = FromJson<ResourceData>(AESTool::ReadFile(Paths::ResourceFilePath()).value());
  EXPECT_EQ(saved.Coins, 4321);
  EXPECT_EQ(saved.SyncVersion, StoredChapter::kSyncVersion);
  EXPECT_EQ(FromJson<SceneStateData>(Town().value()).ActiveScene, "city");
  EXPECT_EQ(FromJson<ActiveQuestsStateData>(Extensions::Load(Paths::ActiveQuestFilePath())).QuestIds,
            std::vector<std::string>{"Ch01Day1_Rubbish"});

  // The live data must agree with the files, as the game goes on without a restart to read them.
  PlayerDataContext& player = contexts().playerData;
  EXPECT_EQ(player.coins().value, 4321);
  EXPECT_EQ(player.activeScene().value, "city");
  // The active quest is the chapter's own name, not the quest from its stored list.
  EXPECT_EQ(player.GetStringValue(QuestHelper::ActiveQuestKey), "Ch01Day1_Intro");
  // Skin 2 and the active flag come from the one character in the stored list.
  EXPECT_EQ(CharactersHelper::GetSavedSkin("nessa"), 2);
  EXPECT_TRUE(CharactersHelper::IsCharacterActive("nessa"));
}

TEST_F(ChapterStart, TheShippedStoredChapterCanBeRead) {
  // No resource is added here, so this reads the chapter that comes with the game and fails if its
  // format and the reader drift apart.
  EXPECT_TRUE(StoredChapter::Load(StoredChapter::NameOf("01", "1")));
}

}  // namespace
}  // namespace ember
