/*
 * Checks how the level catalogue turns an entry into a level record, both from the game's own
 * files and from a downloaded bundle. The catalogue supplies the name and the record comes from
 * the file of that name, with each level told apart by its number of moves. A downloaded file
 * takes precedence if it can be read.
 */
#include "puzzle/board/level/levels_asset_decompose.h"

#include "engine/assets/asset_ref.h"
#include "engine/core/strings.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"

namespace ember {
namespace {

std::string LevelFile(std::string_view name, int moves) {
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{"Name": "{}", "movesCount": {},
                          "board": ["c"], "legend": {{"c": []}}}}}})",
                     name, moves);
}

// Takes names separated by single spaces and numbers them from 1, so an entry's number is one more
// than its index.
std::string Catalogue(std::string_view names) {
  std::string levels;
  int number = 0;
  for (const std::string& name : Split(names, ' ')) {
    levels += fmt::format(R"({}{{"Number": {}, "Name": "{}"}})", levels.empty() ? "" : ",", ++number, name);
  }
  return fmt::format(R"({{"$type": "LevelsAssetDecompose", "Levels": [{}]}})", levels);
}

class LevelCatalogueTest : public GameTest {
 public:
  LevelCatalogueTest() {
    AddResource("config/TestLevels.json", Catalogue("first second third"));
    AddResource("Level_Assets/first.json", LevelFile("first", 11));
    AddResource("Level_Assets/second.json", LevelFile("second", 12));
    AddResource("Level_Assets/third.json", LevelFile("third", 13));
  }

  static LevelsAssetDecompose& Levels() { return *AssetRef<LevelsAssetDecompose>("config/TestLevels"); }
  // Goes through `GetInstance`, which gives the downloaded catalogue if there is one. The record
  // is used unchecked, so the index must belong to a level that loads.
  static int MovesOf(int index) { return Levels().GetInstance().GetDesign(index)->movesCount; }
};

TEST_F(LevelCatalogueTest, FindsTheRecordOfAnEntryByItsPosition) {
  const LevelsAssetDecompose& levels = Levels();
  EXPECT_EQ(levels.GetDesign(-1), nullptr);
  EXPECT_EQ(levels.GetDesign(3), nullptr);
  EXPECT_EQ(MovesOf(2), 13);
  // A record loaded twice is the same object.
  EXPECT_EQ(levels.GetDesign(0).get(), levels.GetDesign(0).get());
  // The number 2 finds the entry at index 1.
  EXPECT_EQ(levels.FindByNumber(2)->Name, "second");
  EXPECT_EQ(levels.LastLevelNumber(), 3);
}

TEST_F(LevelCatalogueTest, ADownloadedLevelComesFirstAndABadOneGivesWay) {
  // The bundle replaces the second level, 12 moves becoming 22. Its third level has a word where
  // the number of moves belongs, so the game's own file with 13 is used, and the first is not in
  // the bundle at all.
  ApplyBundleOf("ballance", {{"second.json", LevelFile("second", 22)}, {"third.json", R"({"$type": "LevelObject",
                             "LevelInfo": {"movesCount": "many"}})"}});
  EXPECT_EQ(MovesOf(0), 11);
  EXPECT_EQ(MovesOf(1), 22);
  EXPECT_EQ(MovesOf(2), 13);
}

TEST_F(LevelCatalogueTest, ADownloadedCatalogueCannotNameAFileOutsideItsFolder) {
  AddResource("secret.json", LevelFile("secret", 99));
  ApplyBundleOf("ballance", {{"TestLevels.json", Catalogue("first ../secret /secret levels\\first ..")}});
  const LevelsAssetDecompose& levels = Levels().GetInstance();
  ASSERT_EQ(levels.Levels.size(), 5U);
  EXPECT_EQ(levels.GetDesign(0)->movesCount, 11);
  // The entries stay in the list but yield no record. From the level folder `../secret` would lead
  // to secret.json, which exists, so null here does not come from a missing file.
  for (int index = 1; index < 5; ++index) EXPECT_EQ(levels.GetDesign(index), nullptr) << index;
}

TEST_F(LevelCatalogueTest, ToolsAddAnEntryOnlyForANewName) {
  LevelsAssetDecompose levels;
  // The second "first" is ignored. "second" takes the number 2 from its place in the list and
  // carries its `IsHard` over to the entry.
  for (const char* name : {"first", "second", "first"}) {
    LevelDesign design;
    design.Name = name;
    design.IsHard = design.Name == "second";
    levels.TryAddProps(design);
  }
  ASSERT_EQ(levels.Levels.size(), 2U);
  EXPECT_EQ(levels.Levels[1].Number, 2);
  EXPECT_TRUE(levels.Levels[1].isHard);
}

}  // namespace
}  // namespace ember
