// Every bomb, mix and booster of the game goes off among boxes with contents, jam jars, a crypt and cupcakes on one
// small board: the board settles each time, no flight holds it for ever, and no goal counts a piece twice.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/features/blockers/box_block.h"
#include "puzzle/features/blockers/crypt_cover.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/goals/box_block_goal.h"
#include "support/game/board_under_fire.h"

namespace ember {
namespace {

/// Two boxes, a jar of jam, a crypt over two cells and two cupcakes around the cell (3, 2), where each weapon is set
/// off by a swap with the cell below it.
std::string BoardOfBoxes() {
  const std::string box = R"({"name": "BoxBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 2},
      {"name": "boxdata", "Text": "{\"Contents\": [{\"Name\": \"SimpleBomb\", \"Count\": 1}, {\"Name\": \"SimpleChip\", \"Count\": 1}]}"}]})";
  return SmallBoardLevel(
      {"fffffff", "cBccJ_c", "cccc__c", "cKcccBc", "cDccCcc", "ccccccc", "ccccccc"},
      fmt::format(R"("B": [{}],
         "J": [{{"name": "JarOfJam", "type": "Block", "parameters": [{{"name": "color", "ItemColor": "Red"}},
               {{"name": "count", "Float": 6}}]}}],
         "K": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
               {{"name": "CryptCover", "type": "Cover", "parameters": [{{"name": "color", "ItemColor": "Blue"}},
                {{"name": "count", "Float": 5}}, {{"name": "xsize", "Float": 2}}, {{"name": "ysize", "Float": 1}}]}}],
         "D": [{{"name": "Cupcake", "parameters": [{{"name": "color", "ItemColor": "Yellow"}}, {{"name": "layer", "Float": 2}}]}}],
         "C": [{{"name": "Cupcake", "parameters": [{{"name": "color", "ItemColor": "Green"}}, {{"name": "layer", "Float": 3}}]}}],
         "c": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}}],
         "f": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
               {{"name": "SlotGenerator", "type": "Modifier"}}])",
                  box),
      {.goals = R"([{"prefab": "puzzle/features/goals/box_block_goal", "parameters": [{"name": "count", "Float": 2}]},
          {"prefab": "puzzle/features/goals/jar_goal"}, {"prefab": "puzzle/features/goals/crypt_goal"},
          {"prefab": "puzzle/features/goals/cupcake_goal", "parameters": [{"name": "count", "Float": 2}]}])",
       .extensions = R"([{"prefab": "puzzle/features/blockers/box_block_extension"},
                         {"prefab": "puzzle/features/blockers/jar_of_jam_extension"},
                         {"prefab": "puzzle/features/blockers/crypt_extension"}])",
       .moves = 50});
}

class BoxesJarsCryptsUnderFire : public BoardUnderFire {
 public:
  BoxesJarsCryptsUnderFire() : BoardUnderFire(BoardOfBoxes(), {3, 2}) {}

  /// What each goal has counted matches what went; the counters of the jars and the crypt never go below nothing.
  void ExpectEachPieceCountedOnce() {
    if (!IsGoingOn()) return;
    EXPECT_EQ(Goal<BoxBlockGoal>().Count(), std::max(0, 2 - (boxesAtStart - Live<BoxBlock>()))) << "boxes";
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      const auto* contents = goal.As<CollectionGoal>();
      if (!contents) continue;
      if (contents->toDestroyAllTargets) {
        const int live = Registry().Count<ASlotContent>(
            [](const ASlotContent& content) { return !content.IsDestroying() && !content.FreeInPool; },
            &contents->target.Root());
        EXPECT_EQ(contents->Count(), live) << contents->GetNode().name;
      }
      if (contents->GetNode().name == "CupcakeGoal") {
        EXPECT_EQ(contents->Count(), std::max(0, 2 - (cupcakesAtStart - Live<Cupcake>()))) << "cupcakes";
      }
    }
    for (const JarOfJam* jar : Registry().GetAll<JarOfJam>()) EXPECT_GE(jar->Count(), 0);
    for (const CryptCover* crypt : Registry().GetAll<CryptCover>()) EXPECT_GE(crypt->Count(), 0);
  }

  int boxesAtStart = 0;
  int cupcakesAtStart = 0;

 private:
  void Restarted() override {
    boxesAtStart = Live<BoxBlock>();
    cupcakesAtStart = Live<Cupcake>();
    ASSERT_EQ(boxesAtStart, 2);
    ASSERT_EQ(cupcakesAtStart, 2);
    ASSERT_EQ(Live<JarOfJam>(), 1);
    ASSERT_EQ(Live<CryptCover>(), 1);
  }
};

TEST_F(BoxesJarsCryptsUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  EachSpecialChip([this] { ExpectEachPieceCountedOnce(); });
}

TEST_F(BoxesJarsCryptsUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  EachMixOfTwo([this] { ExpectEachPieceCountedOnce(); });
}

// Aimed at the cell next to the boxes, the jar, the crypt and the cupcakes.
TEST_F(BoxesJarsCryptsUnderFire, EachBoosterAmongThem) {
  EachBooster([this] { ExpectEachPieceCountedOnce(); });
}

TEST_F(BoxesJarsCryptsUnderFire, EachCharactersChargeAmongThem) {
  EachCharacterBooster([this] { ExpectEachPieceCountedOnce(); });
}

}  // namespace
}  // namespace ember
