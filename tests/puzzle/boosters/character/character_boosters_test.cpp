#include "puzzle/boosters/character/character_boosters.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "puzzle/rules/spawn/generation_limiter.h"
#include "puzzle/ui/hud/info.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// Five by seven with no ready match, refilled from the top row. Swapping the red chip in the middle row to the left
/// makes an L of five reds.
std::string Level(const std::string& booster, int amount, const std::string& switchedOn = "true",
                  const std::string& settings = "", const std::string& bottomRow = "gbgyg") {
  return R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"], )" +
         settings + R"(
  "hasCumulitiveBooster": )" +
         switchedOn + (booster.empty() ? "" : R"(, "CumulitiveBooster": ")" + booster + "\"") +
         R"(, "CumulitiveAmount": )" + std::to_string(amount) +
         R"(,
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "board": ["YBGBR",
            "rgyrg",
            "gbrgb",
            "byrby",
            "rrbry",
            "ygygb",
            ")" +
         bottomRow + R"("],
  "legend": {
    "h": [{"name": "HorizontalBomb"}],
    "s": [{"name": "SimpleBomb"}],
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}],
    "R": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}, {"name": "SlotGenerator", "type": "Modifier"}],
    "G": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}, {"name": "SlotGenerator", "type": "Modifier"}],
    "B": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}, {"name": "SlotGenerator", "type": "Modifier"}],
    "Y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}, {"name": "SlotGenerator", "type": "Modifier"}]}}})";
}

/// A limit of nine bombs of the kind `bomb` on the board, which the board counts as red ones: bombs have no colour.
std::string BombLimit(const std::string& bomb) {
  return R"("LevelProbabilityInfo": {"Probabilities": [
    {"ChipName": "SimpleChip", "Probabilities": [0.25, 0.25, 0.25, 0.25, 0, 0, 0]},
    {"ChipName": ")" +
         bomb + R"(", "Probabilities": [0, 0, 0, 0, 0, 0, 0], "MaxOnField": [9, 0, 0, 0, 0, 0, 0]}]},)";
}

/// A booster whose figure has no controller, so that nobody would ever hand its object over.
constexpr std::string_view kFigureWithoutController = R"({"children": [{"name": "booster"}]})";
constexpr std::string_view kBoosterWithoutController = R"({"name": "DorrinBooster", "behaviours": {"DorrinBooster": {
  "BusterDecorationDesc": {"Character": "test_characters/figure"}, "Color": "Red", "Amount": 3}}})";

class CharacterBoosters : public GameTest {
 public:
  void Start(const std::string& level) {
    AddResource("Level_Assets/level_1.json", level);
    AddResource("templates/test_characters/figure.json", kFigureWithoutController);
    AddResource("templates/test_characters/DorrinBooster.json", kBoosterWithoutController);
    StartClock();
    InjectConfiguration();
    Reaction::OnCumulativeBoosterUsed->Add(&_listening, [this] { ++used; });
    LoadScene("Match3");
    if (!WaitForMove()) {
      ADD_FAILURE() << "the level never waited for a move";
      for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
    }
    // The level's start drops every earlier listener of the charge.
    Reaction::OnCumulativeBoosterFeel->Add(&_listening, [this] { ++fired; });
    Session().CumulitiveBonuseKilledChipsChanged.Add(&_listening, [this](int count, int) {
      if (mostKills > 0 && count == 0) resetAfterKills = true;
      mostKills = std::max(mostKills, count);
    });
    Project::BeforeExplosion->Add(&_listening, [this](ASlotContent* bomb, const Project::Slots&, std::optional<Vec2i>) {
      if (fired > 0 && bomb && firstBombAfterCharge.empty()) firstBombAfterCharge = bomb->GetNode().name;
    });
    Project::OnSlotContentDestroyed->Add(&_listening, [this](ASlotContent& content) {
      if (fired == 0) return;
      ++destroyedAfterCharge;
      if (content.GetHitReason() == HitReason::Riddle) ++hitByButterflies;
    });
  }

  bool WaitForMove() {
    return WaitFor(
        [] {
          const RunTimeData* hub = RunTimeData::SharedInstance();
          const SessionInfo* session = hub ? hub->Current() : nullptr;
          if (!session || !session->IsPlaying) return false;
          const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
          return rule.IsInit && rule.IsControlAvaliable();
        },
        30);
  }

  /// Makes the L of five reds and lets the turn, with its reactions, run out.
  bool MatchFiveReds() {
    const int moves = Session().Design().movesCount;
    Rule().SwapByPlayer(At(3, 2), Side::Left);
    if (!WaitFor([&] { return Session().Design().movesCount < moves; }, 5)) return false;
    return WaitForMove();
  }

  SessionInfo& Session() const { return *RunTimeData::SharedInstance()->Current(); }
  MatchThreeSwapRule& Rule() const { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }
  Slot* At(int x, int y) const { return RunTimeData::SharedInstance()->SlotManager->GetSlot({x, y}); }
  CumulitiveBusterDecorations& Display() const { return *RunTimeData::SharedInstance()->Info->CumulitiveUI; }
  const std::string& BarText() const { return Display().ProgressText->text; }

  int fired = 0;
  int used = 0;
  int mostKills = 0;
  bool resetAfterKills = false;
  int hitByButterflies = 0;
  int destroyedAfterCharge = 0;
  std::string firstBombAfterCharge;

 private:
  Object _listening;
};

struct CharacterCase {
  const char* booster;
  /// What the character sets off first; empty for a character that sets off no bomb.
  std::vector<std::string> bombs;
  bool sendsButterflies = false;
};

class EachCharacter : public CharacterBoosters, public testing::WithParamInterface<CharacterCase> {};

// Each charge needs three red chips here; the match of five fills it, the next reaction phase fires it, and the count
// starts again from 0.
TEST_P(EachCharacter, FillsFiresAndResets) {
  const CharacterCase& character = GetParam();
  Start(Level(std::string("puzzle/boosters/characters/") + character.booster, 3));
  ASSERT_TRUE(Session().CumulitiveBooster);
  Session().CumulitiveBooster->Color = ItemColor::Red;
  EXPECT_EQ(BarText(), "0/3");
  EXPECT_TRUE(Display().CharacterUI->IsActiveSelf());

  const bool settled = MatchFiveReds();
  ASSERT_TRUE(settled) << "the charge held the turn up";
  EXPECT_GE(mostKills, 3);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(used, 1);
  EXPECT_TRUE(resetAfterKills);
  // What the charge's own effect destroys counts towards the next charge, which waits for the next turn; the bar
  // shows no more than a full charge.
  const int counted = std::min(Session().CumulitiveBonuseKilledChips(), 3);
  EXPECT_EQ(BarText(), std::to_string(counted) + "/3");
  if (!character.bombs.empty()) {
    EXPECT_TRUE(std::ranges::find(character.bombs, firstBombAfterCharge) != character.bombs.end())
        << "first bomb after the charge: '" << firstBombAfterCharge << "'";
  }
  if (character.sendsButterflies) {
    EXPECT_GT(hitByButterflies, 0);
  }
  EXPECT_GT(destroyedAfterCharge, 0) << "the charge changed nothing on the board";
}

INSTANTIATE_TEST_SUITE_P(, EachCharacter,
                         testing::Values(CharacterCase{"MarlaBooster", {"HorizontalBomb", "VerticalBomb"}},
                                         CharacterCase{"DorrinBooster", {"SimpleBomb"}},
                                         CharacterCase{"OsricBooster", {"DiagonalCrossBomb"}},
                                         CharacterCase{"DuvirirBooster", {}}, CharacterCase{"TibbsBooster", {}, true},
                                         CharacterCase{"VorireBooster", {}}, CharacterCase{"FinnBooster", {}}),
                         [](const testing::TestParamInfo<CharacterCase>& info) { return info.param.booster; });

TEST_F(CharacterBoosters, OnlyPlainChipsOfTheBoostersColourCount) {
  Start(Level("puzzle/boosters/characters/DorrinBooster", 100));
  int plainGreens = 0;
  int others = 0;
  Object counting;
  Project::OnSlotContentPrepareToDestroy->Add(&counting, [&](ASlotContent& content) {
    const bool plainGreen =
        content.GetNode().name == "SimpleChip" && content.Colored() && content.Colored()->Color() == ItemColor::Green;
    ++(plainGreen ? plainGreens : others);
  });
  Session().CumulitiveBooster->Color = ItemColor::Green;
  ASSERT_TRUE(MatchFiveReds());
  Tick(30);
  EXPECT_GT(others, 0);
  EXPECT_EQ(Session().CumulitiveBonuseKilledChips(), plainGreens);
  EXPECT_EQ(fired, 0);
}

struct BombCase {
  const char* booster;
  /// The kind of bomb that the character sets off, and the board counts.
  const char* bomb;
};

class CountedBombs : public CharacterBoosters, public testing::WithParamInterface<BombCase> {
 public:
  static int OnBoard(const std::string& bomb) {
    int count = 0;
    for (const auto& [cell, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
      const AChip* chip = slot->Chip();
      if (chip && !chip->FreeInPool && chip->GetNode().name == bomb) ++count;
    }
    return count;
  }
};

// The board keeps count of the bombs of a kind that stand on it, for its limits on what it drops. A character's bomb
// is counted in when it is placed and out when it has gone off; nothing else of the charge may change the count, or
// the board would drop bombs past its limit, or hold back those that it needs.
TEST_P(CountedBombs, ACharactersBombLeavesTheCountOfItsKindOnTheBoardRight) {
  const BombCase& character = GetParam();
  Start(Level(std::string("puzzle/boosters/characters/") + character.booster, 3, "true", BombLimit(character.bomb)));
  ASSERT_TRUE(Session().CumulitiveBooster);
  Session().CumulitiveBooster->Color = ItemColor::Red;
  const std::vector<std::unique_ptr<GenerationLimiter>>& limits =
      RunTimeData::SharedInstance()->FieldAssistant->Limiters;
  ASSERT_EQ(limits.size(), 1U);
  ASSERT_TRUE(MatchFiveReds()) << "the charge held the turn up";
  ASSERT_EQ(fired, 1);
  EXPECT_EQ(limits.front()->Count(), OnBoard(character.bomb));
}

INSTANTIATE_TEST_SUITE_P(, CountedBombs,
                         testing::Values(BombCase{"DorrinBooster", "SimpleBomb"},
                                         BombCase{"VorireBooster", "RiddleBomb"}),
                         [](const testing::TestParamInfo<BombCase>& info) { return info.param.booster; });

struct BombInTheWayCase {
  const char* booster;
  /// The bomb that already stands in the cell, of a kind that the character never sets off.
  const char* standing;
  /// The bottom row, with that bomb in its last cell.
  const char* bottomRow;
};

class BombInTheWay : public CharacterBoosters, public testing::WithParamInterface<BombInTheWayCase> {};

// A character aimed at a cell that holds a bomb sets that bomb off before its own goes off there, rather than
// removing it: a bomb that the player made never just vanishes.
TEST_P(BombInTheWay, GoesOffBeforeTheCharactersOwn) {
  const BombInTheWayCase& character = GetParam();
  Start(Level(std::string("puzzle/boosters/characters/") + character.booster, 3, "true", "", character.bottomRow));
  ASSERT_TRUE(Session().CumulitiveBooster);
  Session().CumulitiveBooster->Color = ItemColor::Red;
  Slot* bombCell = At(4, 0);
  ASSERT_TRUE(bombCell->Chip() && bombCell->Chip()->GetNode().name == character.standing);
  // Every other cell counts as aimed at already, so that the charge can only choose the bomb's.
  for (const auto& [position, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
    slot->IsSelectedAsSmartTarget = slot.Get() != bombCell;
  }
  std::vector<std::string> wentOff;
  Object listening;
  Project::BeforeExplosion->Add(&listening, [&](ASlotContent* bomb, const Project::Slots&, std::optional<Vec2i>) {
    if (fired > 0 && bomb) wentOff.push_back(bomb->GetNode().name);
  });

  ASSERT_TRUE(MatchFiveReds()) << "the charge held the turn up";
  ASSERT_EQ(fired, 1);
  ASSERT_FALSE(wentOff.empty());
  EXPECT_EQ(wentOff.front(), character.standing) << "the bomb in the cell went off first";
  EXPECT_GT(std::ranges::count_if(wentOff, [&](const std::string& name) { return name != character.standing; }), 0)
      << "the character's own bomb went off after it";
  EXPECT_FALSE(bombCell->IsSelectedAsSmartTarget);
}

INSTANTIATE_TEST_SUITE_P(, BombInTheWay,
                         testing::Values(BombInTheWayCase{"MarlaBooster", "SimpleBomb", "gbgys"},
                                         BombInTheWayCase{"DorrinBooster", "HorizontalBomb", "gbgyh"},
                                         BombInTheWayCase{"OsricBooster", "SimpleBomb", "gbgys"}),
                         [](const testing::TestParamInfo<BombInTheWayCase>& info) { return info.param.booster; });

// A level switched on without a template, or whose template has no figure to fire it, plays as one without a
// character booster: nothing is shown or counted, and the turn never waits for a charge.
TEST_F(CharacterBoosters, ASwitchedOnLevelWithoutATemplatePlaysWithout) {
  Start(Level("", 3));
  EXPECT_FALSE(Session().CumulitiveBooster);
  EXPECT_FALSE(Display().CharacterUI->IsActiveSelf());
  ASSERT_TRUE(MatchFiveReds());
  EXPECT_EQ(mostKills, 0);
  EXPECT_EQ(fired, 0);
}

TEST_F(CharacterBoosters, ABoosterWhoseFigureCannotHandItOverPlaysWithout) {
  Start(Level("test_characters/DorrinBooster", 3));
  ASSERT_TRUE(Session().CumulitiveBooster);
  EXPECT_FALSE(Display().CharacterUI->IsActiveSelf());
  ASSERT_TRUE(MatchFiveReds());
  EXPECT_EQ(mostKills, 0);
  EXPECT_EQ(fired, 0);
}

TEST_F(CharacterBoosters, ATemplateThatIsNoCharacterBoosterLeavesTheLevelWithout) {
  Start(Level("puzzle/boosters/SlingshotBooster", 3));
  EXPECT_FALSE(Session().CumulitiveBooster);
  ASSERT_TRUE(MatchFiveReds());
  EXPECT_EQ(fired, 0);
}

TEST_F(CharacterBoosters, ALevelWithTheBoosterSwitchedOffCountsNothing) {
  Start(Level("puzzle/boosters/characters/DorrinBooster", 3, "false"));
  Session().CumulitiveBooster->Color = ItemColor::Red;
  EXPECT_FALSE(Display().CharacterUI->IsActiveSelf());
  ASSERT_TRUE(MatchFiveReds());
  EXPECT_EQ(mostKills, 0);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace ember
