/*
 * Opens boxes on small boards and checks what they throw, in which order, onto which cells, and
 * what becomes of the thing already there. A box takes its layers and a JSON record of its
 * contents from the level's settings; the hit that tears its last layer sends the contents off one
 * by one, and the extension picks a cell for each. Flights take time, so the tests wait after a
 * hit before they read the slots. Most tests set up a bare grid by hand, while the last one plays
 * a whole level with goals and the rule that holds the next move.
 */
#include "puzzle/features/blockers/box_block.h"

#include <set>

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/core/engine_log.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/blockers/box_block_extension.h"
#include "puzzle/features/blockers/crate_block.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/goals/box_block_goal.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// A bare board whose catalogue knows just the templates listed in the constructor. The extension
// is not made here: a test calls Extension() before the hit if the box is to throw, and one test
// leaves it out to see the box open without it.
class Boxes : public BoardTest {
 public:
  Boxes() {
    for (const char* name :
         {"puzzle/features/blockers/box_block", "puzzle/features/blockers/box_block_extension",
          "puzzle/features/bombs/simple_bomb", "puzzle/features/bombs/horizontal_bomb",
          "puzzle/features/bombs/airplane", "puzzle/features/bombs/simple_chip", "puzzle/effects/chip_burst",
          "puzzle/features/mechanics/ingredient_chip", "puzzle/features/blockers/cupcake"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    // The list is read here, so a test that adds templates of its own has to call Initialize
    // again.
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    // A fixed seed makes the choice among equal cells the same in each run.
    M3Random::Init(3);
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      if (line.kind == LogKind::Warning) warnings.push_back(line.text);
    });
  }

  // Feeds the box through ApplyContentSettings, as a level does, so the layers and the record pass
  // the same checks. Neither is corrected here: a count out of range reaches the box as it is.
  BoxBlock& Box(int x, int y, int layers, const std::string& contents) {
    BoxBlock& box = Place<BoxBlock>(x, y);
    SlotContent info("BoxBlock", SlotContent::Type::Block);
    info[BoxBlock::kLayerKey].SetInt(layers);
    info[BoxBlock::kBoxDataKey].Text = contents;
    box.ApplyContentSettings(At(x, y), info);
    return box;
  }
  SimpleChip& Chip(int x, int y, ItemColor color = ItemColor::Red) {
    SimpleChip& chip = Place<SimpleChip>(x, y);
    chip.SetColor(color);
    return chip;
  }
  // Mostly called for its effect alone: without an extension in play nothing picks cells for what
  // a box holds.
  BoxBlockExtension& Extension() {
    auto& extension = *Catalogue().Emit<BoxBlockExtension>("BoxBlockExtension", true);
    LevelExtensionInfo info;
    extension.Setup(info);
    return extension;
  }

  std::vector<std::string> warnings;

 private:
  Lifetime _listening;
};

TEST_F(Boxes, ThrowTheLastPackedFirstOneAtATimeAndTheBoardGetsWhatTheyHeld) {
  MakeGrid(4, 1);
  // Packed as line bomb, line bomb, area bomb and thrown from the back, so the area bomb comes
  // first. Three contents meet three chips, one cell for each.
  BoxBlock& box =
      Box(0, 0, 1, R"({"Contents": [{"Name": "HorizontalBomb", "Count": 2}, {"Name": "SimpleBomb", "Count": 1}]})");
  for (int x = 1; x < 4; ++x) Chip(x, 0);
  Extension();
  box.Hit(HitReason::Explosion, false);

  // Poll each tick: which content came when.
  std::vector<std::pair<std::string, double>> landed;
  const double start = GameTime::Now();
  ASSERT_TRUE(WaitFor(
      [&] {
        for (int x = 1; x < 4; ++x) {
          const AChip* chip = At(x, 0).Chip();
          const std::string name = chip ? chip->GetNode().name : "";
          // The cell number is part of the key. It tells the two line bombs apart, and it keeps a
          // bomb that lies there for many ticks from being noted more than once.
          const bool known =
              std::ranges::any_of(landed, [&](const auto& seen) { return seen.first == name + std::to_string(x); });
          if (name != "SimpleChip" && !name.empty() && !known)
            landed.emplace_back(name + std::to_string(x), GameTime::Now() - start);
        }
        return landed.size() == 3;
      },
      5));
  // The lengths 10 and 14 are those of the bare names and cut off the cell number, since which
  // cell a bomb lands in is left to chance.
  EXPECT_EQ(landed[0].first.substr(0, 10), "SimpleBomb");
  EXPECT_EQ(landed[1].first.substr(0, 14), "HorizontalBomb");
  EXPECT_EQ(landed[2].first.substr(0, 14), "HorizontalBomb");
  // Contents follow each other at 0.35 seconds; the slack of 0.02 allows for landings being seen
  // only when a tick polls them.
  EXPECT_NEAR(landed[1].second - landed[0].second, 0.35, 0.02);
  EXPECT_NEAR(landed[2].second - landed[1].second, 0.35, 0.02);
  Wait(1);
  EXPECT_EQ(At(0, 0).Block, nullptr) << "the emptied box goes";
}

/// Which cells a thrown content may land in, by what the board holds.
struct TargetCase {
  const char* why;
  /// One letter a cell, left to right: p plain chip, a airplane, h line bomb, s area bomb, e empty, b block, c cover,
  /// i ingredient, k cupcake.
  const char* cells;
  /// The cells that may be picked.
  std::vector<int> allowed;
};

class BoxTargets : public Boxes, public testing::WithParamInterface<TargetCase> {};

TEST_P(BoxTargets, PreferPlainChipsThenSpecialsThenEmptyCellsThenBlocks) {
  const TargetCase& target = GetParam();
  const int width = static_cast<int>(std::string(target.cells).size());
  MakeGrid(width, 1);
  for (int x = 0; x < width; ++x) {
    switch (target.cells[x]) {
      case 'p':
        Chip(x, 0);
        break;
      case 'a':
        Place<Airplane>(x, 0);
        break;
      case 'h':
        Place<HorizontalBomb>(x, 0);
        break;
      case 's':
        Place<SimpleBomb>(x, 0);
        break;
      case 'b':
        Box(x, 0, 2, "");
        break;
      case 'c':
        Place<TestCover>(x, 0);
        break;
      case 'i':
        Place<IngredientChip>(x, 0);
        break;
      case 'k':
        Place<Cupcake>(x, 0);
        break;
      // An `e` comes here and leaves the cell as the grid made it.
      default:
        break;
    }
  }
  BoxBlockExtension& extension = Extension();
  const ASlotContent& thrown = *Catalogue().GetPrefab<ASlotContent>("SimpleBomb");
  std::set<int> picked;
  // Asks as often as there are allowed cells. In `sphaep` that is twice, and the set must come out
  // as {1, 5}: a cell given twice would leave it one short, and a cell of lower rank would add a
  // stranger.
  for (std::size_t i = 0; i < target.allowed.size(); ++i) {
    Slot* cell = extension.GetTargetFor(thrown);
    ASSERT_NE(cell, nullptr) << target.why;
    picked.insert(cell->X());
  }
  EXPECT_EQ(picked, std::set<int>(target.allowed.begin(), target.allowed.end()))
      << target.why << ": each of them once, and no cell twice in one move";

  // This event gives the picked cells free again. If it did not, the next ask on `sphaep` would
  // find both plain chips taken and fall to the airplane at 3.
  Project::OnStartWaitingNextMove->Raise();
  Slot* again = extension.GetTargetFor(thrown);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(std::ranges::find(target.allowed, again->X()) != target.allowed.end())
      << target.why << ": the next move may pick them again";
}

TEST_F(Boxes, FindNoPlaceOnABoardThatIsAllCovered) {
  MakeGrid(2, 1);
  Place<TestCover>(0, 0);
  Place<TestCover>(1, 0);
  // Null is a regular answer that a caller has to expect, and it comes with exactly one warning.
  EXPECT_EQ(Extension().GetTargetFor(*Catalogue().GetPrefab<ASlotContent>("SimpleBomb")), nullptr);
  EXPECT_EQ(warnings, std::vector<std::string>{"Target for BoxBlockContent not found!"});
}

// Each row sets the wanted kind beside others that must lose to it. In `shasb` the airplane at 2
// beats the line bomb at 1, the area bombs at 0 and 3 and the block at 4. Covers, ingredients and
// cupcakes are in no allowed list.
INSTANTIATE_TEST_SUITE_P(Table, BoxTargets,
                         testing::Values(TargetCase{"plain chips before bombs", "sphaep", {1, 5}},
                                         TargetCase{"airplanes before line bombs", "shasb", {2}},
                                         TargetCase{"line bombs before area bombs", "shs", {1}},
                                         TargetCase{"empty cells when no chip is free", "bebec", {1, 3}},
                                         TargetCase{"blocks when nothing else is left", "bcb", {0, 2}},
                                         TargetCase{"never an ingredient or a cupcake", "ikhki", {2}}));

TEST_F(Boxes, AContentLandingOnAChipThatIsGoingIsCountedAsDestroyedAndNotPlaced) {
  MakeGrid(2, 1);
  BoxBlock& box = Box(0, 0, 1, R"({"Contents": [{"Name": "BoxBlock", "Count": 1}]})");
  SimpleChip& going = Chip(1, 0);
  Extension();
  std::vector<std::string> announced;
  Lifetime listening;
  // The listener belongs to `listening`, which is declared after the list it fills and so is
  // destroyed before it.
  Project::OnSlotContentPrepareToDestroy->Add(
      &listening, [&](ASlotContent& content) { announced.push_back(content.GetNode().name); });
  box.Hit(HitReason::Explosion, false);
  // Aimed at it by now; it is on its way out when the box lands.
  Wait(0.15);
  // The chip was a good target when it was picked, so the state of the cell has to be looked at
  // again on landing.
  going.SetIsDestroying(true);
  Wait(1.5);
  EXPECT_EQ(At(1, 0).Block, nullptr);
  EXPECT_EQ(std::ranges::count(announced, "BoxBlock"), 2) << "the box that opened, and the one that found no place";
}

TEST_F(Boxes, ALayeredBlockThatLandsOnAChipHasOneLayer) {
  MakeGrid(2, 1);
  // The record names no layers, so the count of the box that lands comes from the landing itself.
  BoxBlock& box = Box(0, 0, 1, R"({"Contents": [{"Name": "BoxBlock", "Count": 1}]})");
  Chip(1, 0);
  Extension();
  box.Hit(HitReason::Explosion, false);
  Wait(1.5);
  auto* thrown = dynamic_cast<BoxBlock*>(At(1, 0).Block.Get());
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->Layer(), 1);
}

TEST_F(Boxes, ACrateThatLandsKeepsOutOfMatchesAsAnAuthoredOneDoes) {
  for (const char* name : {"puzzle/features/blockers/crate_block", "puzzle/features/blockers/effects/crate_break"}) {
    Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
  }
  // Has to come before Box(): the box looks up the names in its record as it takes its settings,
  // and a name the catalogue lacks is warned about and not thrown.
  Catalogue().Initialize();
  MakeGrid(2, 1);
  BoxBlock& box = Box(0, 0, 1, R"({"Contents": [{"Name": "CrateBlock", "Count": 1, "Color": 2}]})");
  Chip(1, 0);
  Extension();
  box.Hit(HitReason::Explosion, false);
  Wait(1.5);
  auto* crate = dynamic_cast<CrateBlock*>(At(1, 0).Block.Get());
  ASSERT_NE(crate, nullptr);
  // The `Color` of 2 in the record arrives as blue.
  EXPECT_EQ(crate->Color(), ItemColor::Blue);
  EXPECT_EQ(crate->Layer(), 1);
  EXPECT_FALSE(crate->CanBeMatched);
}

TEST_F(Boxes, APotOfDoughThatLandsHoldsTheNextSpreadBack) {
  Catalogue().AllItems.push_back({TemplateRef<>("puzzle/features/mechanics/dough_spawner"), ""});
  Catalogue().Initialize();
  MakeGrid(2, 1);
  BoxBlock& box = Box(0, 0, 1, R"({"Contents": [{"Name": "DoughSpawner", "Count": 1}]})");
  Chip(1, 0);
  Extension();
  *DoughSpawner::SkipNextSpawn = false;
  box.Hit(HitReason::Explosion, false);
  Wait(1.5);
  EXPECT_NE(dynamic_cast<DoughSpawner*>(At(1, 0).Block.Get()), nullptr);
  // The flag is static and outlives a single pot. It was cleared just before the hit, so a true
  // here comes from the landing.
  EXPECT_TRUE(*DoughSpawner::SkipNextSpawn);
}

TEST_F(Boxes, TakeALevelsLayersIntoTheirRangeAndNameWhatTheyCannotHold) {
  MakeGrid(4, 1);
  // Counts are brought to the nearer end of 1 to 6, each with a warning: 9 becomes 6 and 0 becomes
  // 1.
  EXPECT_EQ(Box(0, 0, 9, "").Layer(), 6);
  EXPECT_EQ(Box(1, 0, 0, R"({"Contents": [{"Name": "Pumpkin", "Count": 1}]})").Layer(), 1);
  // Text that cannot be read leaves a box that holds nothing; the box itself stays on the board.
  EXPECT_EQ(Box(2, 0, 2, "{not a box").Items().size(), 0U);
  const BoxBlock& odd = Box(3, 0, 1, R"({"Contents": [{"Name": "SimpleBomb", "Count": 1, "Color": 40}]})");
  // An odd colour does not cost the content its place: 40 is no colour, yet the bomb is kept.
  ASSERT_EQ(odd.Items().size(), 1U);
  EXPECT_EQ(odd.Items().front().Color, ItemColor::Unknown) << "left to the level's colours";
  EXPECT_EQ(warnings.size(), 5U) << "two counts, the unknown content, the text that is no record and the colour";
}

TEST_F(Boxes, AnEmptyOrUnknownContentStillLetsTheBoxGo) {
  MakeGrid(2, 1);
  BoxBlock& box =
      Box(0, 0, 1, R"({"Contents": [{"Name": "Pumpkin", "Count": 2}, {"Name": "SimpleBomb", "Count": 0}]})");
  Chip(1, 0);
  Extension();
  box.Hit(HitReason::Explosion, false);
  Wait(1);
  // Nothing flies here, so the box must not wait for a landing before it goes.
  EXPECT_EQ(At(0, 0).Block, nullptr);
  EXPECT_EQ(At(1, 0).Chip()->GetNode().name, "SimpleChip");
}

TEST_F(Boxes, KeepWhatTheyHoldInALevelWithoutTheirExtension) {
  MakeGrid(2, 1);
  BoxBlock& box = Box(0, 0, 1, R"({"Contents": [{"Name": "SimpleBomb", "Count": 1}]})");
  Chip(1, 0);
  // Extension() was not called, so the bomb has nowhere to go and the chip stays as it was.
  box.Hit(HitReason::Explosion, false);
  Wait(1);
  EXPECT_EQ(At(0, 0).Block, nullptr) << "the box goes all the same";
  EXPECT_EQ(At(1, 0).Chip()->GetNode().name, "SimpleChip");
  EXPECT_EQ(warnings.size(), 1U) << "the level is told";
}

TEST_F(Boxes, ABoxThatLandsOnAnotherStrengthensItUpToItsMostLayers) {
  MakeGrid(3, 1);
  BoxBlock& opened = Box(0, 0, 1, R"({"Contents": [{"Name": "BoxBlock", "Count": 2}]})");
  // With no chip and no empty cell left, the two boxes are the only targets. A cell is picked once
  // in a move, so each gets one of the two thrown boxes: 2 layers become 3, and the one at its
  // most stays there.
  BoxBlock& stronger = Box(1, 0, 2, "");
  BoxBlock& strongest = Box(2, 0, BoxBlock::kMostLayers, "");
  Extension();
  opened.Hit(HitReason::Explosion, false);
  Wait(1.5);
  // The block that was there is kept and strengthened; the one that landed does not take its
  // place.
  EXPECT_EQ(At(1, 0).Block.Get(), &stronger);
  EXPECT_EQ(stronger.Layer(), 3);
  EXPECT_EQ(At(2, 0).Block.Get(), &strongest);
  EXPECT_EQ(strongest.Layer(), BoxBlock::kMostLayers);
}

/// What a box throws onto the cell of another box, which is the only cell left to aim at.
struct MakingWayCase {
  const char* thrown;
  /// Whether the board makes it into a block or a chip.
  bool isBlock;
};

class BoxesMakingWay : public Boxes, public testing::WithParamInterface<MakingWayCase> {};

// A box that has to make way for a content of another kind is gone as a box destroyed on the spot: the box goal counts
// a box only once it has heard that it is gone.
TEST_P(BoxesMakingWay, AreHeardAsGoneForTheirGoal) {
  const MakingWayCase& content = GetParam();
  for (const char* name : {"puzzle/features/blockers/crate_block", "puzzle/features/blockers/effects/crate_break"}) {
    Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
  }
  Catalogue().Initialize();
  MakeGrid(2, 1);
  BoxBlock& opened =
      Box(0, 0, 1, fmt::format(R"({{"Contents": [{{"Name": "{}", "Count": 1, "Color": 2}}]}})", content.thrown));
  BoxBlock& inTheWay = Box(1, 0, 2, "");
  Extension();
  int announced = 0;
  int gone = 0;
  Lifetime listening;
  // The comparison adds 1 for the box in the way and 0 for others, so the box that opened is not
  // counted. Exactly one is expected of both events, since a second would let a goal count the
  // same box twice.
  Project::OnSlotContentPrepareToDestroy->Add(&listening, [&](ASlotContent& box) { announced += &box == &inTheWay; });
  Project::OnSlotContentDestroyed->Add(&listening, [&](ASlotContent& box) { gone += &box == &inTheWay; });
  opened.Hit(HitReason::Explosion, false);
  Wait(1.5);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(gone, 1);
  // A crate takes the box's place as the slot's block, while a bomb lands as its chip, and then
  // the block has to be empty.
  const ASlotContent* landed = content.isBlock ? static_cast<ASlotContent*>(At(1, 0).Block.Get()) : At(1, 0).Chip();
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->GetNode().name, content.thrown);
  if (!content.isBlock) {
    EXPECT_EQ(At(1, 0).Block, nullptr);
  }
}

// The thrown name becomes part of the test's name, so it must be unique among the cases and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, BoxesMakingWay,
                         testing::Values(MakingWayCase{"CrateBlock", true}, MakingWayCase{"SimpleBomb", false}),
                         [](const testing::TestParamInfo<MakingWayCase>& info) { return info.param.thrown; });

class BoxesInPlay : public SmallBoardScene {};

TEST_F(BoxesInPlay, CountForTheirGoalOnlyOnceGoneAndHoldTheNextMoveWhileTheyThrow) {
  // The record is JSON inside a string of the level's JSON, so its quotes carry a backslash that
  // the outer parse takes away.
  const std::string contents = R"({\"Contents\": [{\"Name\": \"SimpleBomb\", \"Count\": 1}]})";
  Start(SmallBoardLevel(
      {"gyrbgyrb", "rbgyrbgy", "gyrbgyrb", "rbgyrbgy", "XbrgbgyX"},
      fmt::format(R"("X": [{}])",
                  ContentJson("BoxBlock", "Block",
                              NumberJson("layer", 2) + R"(, {"name": "boxdata", "Text": ")" + contents + R"("})")),
      {.goals = R"([{"prefab": "puzzle/features/goals/box_block_goal", "parameters": [{"name": "count", "Float": 2}]},
                    {"prefab": "puzzle/features/goals/color_collection_goal",
                     "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}])",
       .extensions = R"([{"prefab": "puzzle/features/blockers/box_block_extension"}])"}));
  // Relies on the box goal being the first in the level's list of goals.
  auto* goal = dynamic_cast<BoxBlockGoal*>(RunTimeData::SharedInstance()->Current()->Goals().front().Get());
  ASSERT_NE(goal, nullptr);
  auto* box = dynamic_cast<BoxBlock*>(At(0, 0).Block.Get());
  ASSERT_NE(box, nullptr);
  // There are two boxes of two layers each, and the goal asks for 2. This hit takes one layer, 2
  // to 1, and leaves the box in place, so the pointer serves for the second hit.
  box->Hit(HitReason::Explosion, false);
  Wait(1);
  EXPECT_EQ(box->Layer(), 1);
  EXPECT_EQ(goal->Count(), 2) << "a torn layer is no box";

  box->Hit(HitReason::Explosion, false);
  bool heldTheMove = false;
  std::size_t bombs = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        // The hold lasts only while the bomb flies, so it is remembered once seen. The bombs are
        // kept at their highest number: one that is gone again still counts, and two at once would
        // fail the wait.
        heldTheMove = heldTheMove || !Rule().BeforePlayerMoveContentActivity.empty();
        bombs = std::max(bombs, Registry().GetAll<SimpleBomb>().size());
        return At(0, 0).Block == nullptr && goal->Count() == 1 && bombs == 1;
      },
      5));
  EXPECT_TRUE(heldTheMove) << "the flight held the next move";
  Settle();
}

}  // namespace
}  // namespace ember
