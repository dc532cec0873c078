#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/one_butterfly_behaviour.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/effects/line_beam.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// Eight by seven, with no ready match and no square, no new chips, and two cells for the specials of a case: the
/// fourth and fifth of the row `specialsRow`, counted from the top.
std::string Level(const std::string& first, const std::string& second, const std::string& goalCounts,
                  int specialsRow = 3) {
  std::vector<std::string> rows;
  for (int row = 0; row < 7; ++row) rows.emplace_back(row % 2 == 0 ? "rbgyrbgy" : "gyrbgyrb");
  rows[static_cast<std::size_t>(specialsRow)].replace(3, 2, "12");
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "goals": [{{"prefab": "puzzle/features/goals/color_collection_goal", "parameters": [{}]}}],
  "board": ["{}"],
  "legend": {{
    "r": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}}],
    "g": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Green"}}]}}],
    "b": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Blue"}}]}}],
    "y": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Yellow"}}]}}],
    "1": [{}],
    "2": [{}]}}}}}})",
                     goalCounts, fmt::join(rows, R"(", ")"), first, second);
}

std::string Chip(const std::string& name, const std::string& color = "") {
  if (color.empty()) return fmt::format(R"({{"name": "{}"}})", name);
  return fmt::format(R"({{"name": "{}", "parameters": [{{"name": "color", "ItemColor": "{}"}}]}})", name, color);
}

constexpr const char* kGreenGoal = R"({"name": "count", "Float": 2}, {"name": "count_1", "Float": 100})";

class SpecialChipsScene : public GameTest {
 public:
  void Start(const std::string& level) {
    AddResource("Level_Assets/level_1.json", level);
    StartClock();
    InjectConfiguration();
    LoadScene("Match3");
    const bool waiting = WaitFor(
        [this] {
          const RunTimeData* hub = RunTimeData::SharedInstance();
          const SessionInfo* session = hub ? hub->Current() : nullptr;
          return session && session->IsPlaying && Rule().IsInit && Rule().IsControlAvaliable();
        },
        30);
    ASSERT_TRUE(waiting) << "the level never waited for a move";
    Project::OnAttackedSlots->Add(&_listening, [this](const Project::Slots& cells) {
      rings.push_back(static_cast<int>(cells.size()));
      for (const Slot* cell : cells) {
        if (cell) attacked.insert({cell->X(), cell->Y()});
      }
    });
    Project::AirplaneArrived->Add(&_listening, [this](const Project::Slots& cells) {
      if (!cells.empty() && cells.back()) arrivals.push_back(cells.back()->Position);
    });
  }

  MatchThreeSwapRule& Rule() const {
    return static_cast<MatchThreeSwapRule&>(RunTimeData::SharedInstance()->Current()->Rule());
  }
  Slot* At(int x, int y) const { return RunTimeData::SharedInstance()->SlotManager->GetSlot({x, y}); }
  std::string NameAt(int x, int y) const {
    const AChip* chip = At(x, y) ? At(x, y)->Chip() : nullptr;
    return chip ? chip->GetNode().name : "";
  }
  int ChipsOfColor(ItemColor color) const {
    int count = 0;
    for (const auto& [cell, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
      const IColored* colored = slot->Chip() ? slot->Chip()->Colored() : nullptr;
      if (colored && colored->Color() == color && slot->Chip()->GetNode().name == "SimpleChip") ++count;
    }
    return count;
  }
  int MovesLeft() const { return RunTimeData::SharedInstance()->Current()->Design().movesCount; }

  /// The two specials sit at (3, 3), written "1", and (4, 3), written "2"; the swap starts from either.
  void SwapAndSettle(bool fromFirst) {
    const int x = fromFirst ? 3 : 4;
    Rule().SwapByPlayer(At(x, 3), fromFirst ? Side::Right : Side::Left);
    Tick();
    // A board that the mix leaves without a move ends the level; that too is settled.
    const bool settled = WaitFor(
        [this] {
          return !Rule().IsSwapping() && (Rule().IsControlAvaliable() || Rule().CurrentMode() == PlayingMode::None);
        },
        30);
    ASSERT_TRUE(settled);
  }

  std::set<std::pair<int, int>> attacked;
  std::vector<int> rings;
  std::vector<Vec2i> arrivals;

 private:
  Object _listening;
};

/// The mix table, from either side of each pair: what one swap of the two chips reaches.
struct MixCase {
  const char* first;
  const char* second;
  /// Cells attacked on the board, counting whatever the mix set off.
  std::size_t leastAttacked;
  std::size_t mostAttacked;
};

class MixTable : public SpecialChipsScene, public testing::WithParamInterface<std::tuple<MixCase, bool>> {};

TEST_P(MixTable, EachPairDoesWhatTheTableSaysFromEitherSide) {
  const auto& [mix, fromFirst] = GetParam();
  Start(Level(Chip(mix.first, "Red"), Chip(mix.second, "Red"), kGreenGoal));
  SwapAndSettle(fromFirst);
  EXPECT_EQ(MovesLeft(), 19);
  EXPECT_GE(attacked.size(), mix.leastAttacked);
  EXPECT_LE(attacked.size(), mix.mostAttacked);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MixTable,
                         testing::Combine(testing::Values(
                                              // A cross through the second chip: its row and its column.
                                              MixCase{"HorizontalBomb", "VerticalBomb", 14, 14},
                                              MixCase{"HorizontalBomb", "HorizontalBomb", 14, 14},
                                              MixCase{"VerticalBomb", "VerticalBomb", 14, 14},
                                              // Three rows and three columns.
                                              MixCase{"HorizontalBomb", "SimpleBomb", 36, 36},
                                              // Four rings less the outer corners.
                                              MixCase{"SimpleBomb", "SimpleBomb", 45, 45},
                                              // The whole board.
                                              MixCase{"RiddleBomb", "RiddleBomb", 56, 56}),
                                          testing::Bool()));

TEST_F(SpecialChipsScene, TheBigExplosionHitsFortyFiveCellsInFourRings) {
  Start(Level(Chip("SimpleBomb"), Chip("SimpleBomb"), kGreenGoal));
  SwapAndSettle(true);
  ASSERT_GE(rings.size(), 4U);
  EXPECT_EQ(std::vector<int>(rings.begin(), rings.begin() + 4), (std::vector<int>{1, 8, 16, 20}));
  EXPECT_EQ(attacked.count({0, 0}), 0U) << "the far corners stay";
  EXPECT_EQ(attacked.size(), 45U);
}

struct WideCrossCase {
  int specialsRow;
  /// Lengths of the flashes, in cells.
  std::multiset<float> lengths;
};

class WideCrossFlashes : public SpecialChipsScene, public testing::WithParamInterface<WideCrossCase> {};

TEST_P(WideCrossFlashes, EachLineIsLitUpToTheBoardsEdge) {
  const auto& [specialsRow, lengths] = GetParam();
  Start(Level(Chip("HorizontalBomb", "Red"), Chip("SimpleBomb"), kGreenGoal, specialsRow));
  Rule().SwapByPlayer(At(3, 6 - specialsRow), Side::Right);
  const auto lit = [] { return Service<SceneManager>().FindAll<LineBeam>(); };
  ASSERT_TRUE(WaitFor([&] { return !lit().empty(); }, 10)) << "no line lit up";
  std::multiset<float> shown;
  for (const LineBeam* flash : lit()) shown.insert(flash->Stretched.front()->LocalScale().x);
  EXPECT_EQ(shown, lengths);
}

// Three lines each way from the middle row: three cells to one edge, four to the other. From the top row a flash ends
// with the top cells, and the lines that would run above the board light nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, WideCrossFlashes,
    testing::Values(WideCrossCase{3, {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 4.5f, 4.5f, 4.5f}},
                    WideCrossCase{0, {0.5f, 0.5f, 0.5f, 3.5f, 3.5f, 4.5f, 4.5f, 6.5f, 6.5f, 6.5f}}));

class ColourBombWithAPlainChip : public SpecialChipsScene, public testing::WithParamInterface<bool> {};

TEST_P(ColourBombWithAPlainChip, ClearsThatColourFromEitherSide) {
  Start(Level(Chip("RiddleBomb"), Chip("SimpleChip", "Blue"), kGreenGoal));
  ASSERT_GT(ChipsOfColor(ItemColor::Blue), 5);
  SwapAndSettle(GetParam());
  EXPECT_EQ(ChipsOfColor(ItemColor::Blue), 0);
  EXPECT_GT(ChipsOfColor(ItemColor::Green), 0) << "the other colours stay";
}

TEST_F(SpecialChipsScene, AColourBombsLastBurstPlaysOutAfterTheBombHasGone) {
  Start(Level(Chip("RiddleBomb"), Chip("SimpleChip", "Blue"), kGreenGoal));
  Rule().SwapByPlayer(At(3, 3), Side::Right);
  int sparks = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const ParticleEmitter* burst : Service<SceneManager>().FindAll<ParticleEmitter>()) {
          if (burst->GetNode().name == "EndExplosion") sparks = std::max(sparks, burst->ParticleCount());
        }
        return ChipsOfColor(ItemColor::Blue) == 0 && sparks > 0;
      },
      10))
      << "the burst at the end of the colour bomb never showed";
}

INSTANTIATE_TEST_SUITE_P(Sides, ColourBombWithAPlainChip, testing::Bool());

TEST_F(SpecialChipsScene, AButterflyFoldsItsWingsWhereItLandsSoThatNoneRestsOnTheChipsThatFallIn) {
  Start(Level(Chip("RiddleBomb"), Chip("SimpleChip", "Blue"), kGreenGoal));
  Rule().SwapByPlayer(At(3, 3), Side::Right);
  int flying = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        flying = std::max(flying, static_cast<int>(Service<SceneManager>().FindAll<OneButterflyBehaviour>().size()));
        return ChipsOfColor(ItemColor::Blue) == 0;
      },
      10));
  ASSERT_GT(flying, 0) << "the burst sent butterflies";
  // Their sparkles may still fade, but no wings are left over the board.
  for (const OneButterflyBehaviour* butterfly : Service<SceneManager>().FindAll<OneButterflyBehaviour>()) {
    for (const Ref<SpriteRenderer>& wing : butterfly->_wings) {
      ASSERT_TRUE(wing);
      EXPECT_FALSE(wing->GetNode().IsActive());
    }
  }
}

/// A pair whose mix one of its chips leads, swapped from either side.
class LedMix : public SpecialChipsScene, public testing::WithParamInterface<bool> {
 public:
  void Swap() { GetParam() ? Rule().SwapByPlayer(At(3, 3), Side::Right) : Rule().SwapByPlayer(At(4, 3), Side::Left); }
};

INSTANTIATE_TEST_SUITE_P(Sides, LedMix, testing::Bool());

TEST_P(LedMix, AColourBombLeadsOverAnAirplaneAndTurnsItsColourIntoAirplanes) {
  Start(Level(Chip("Airplane", "Yellow"), Chip("RiddleBomb"), kGreenGoal));
  const auto yellows = static_cast<std::size_t>(ChipsOfColor(ItemColor::Yellow));
  ASSERT_GT(yellows, 5U);
  Swap();
  // Each yellow chip becomes an airplane that flies off and lands; the airplane that was swapped does not fly.
  ASSERT_TRUE(WaitFor([&] { return arrivals.size() >= yellows; }, 20)) << arrivals.size() << " of " << yellows;
}

TEST_P(LedMix, AColourBombTurnsTheColourOfALineBombIntoLineBombsThatAllGoOff) {
  Start(Level(Chip("HorizontalBomb", "Red"), Chip("RiddleBomb"), kGreenGoal));
  const int reds = ChipsOfColor(ItemColor::Red);
  ASSERT_GT(reds, 5);
  int lines = 0;
  Object listening;
  Project::BeforeExplosion->Add(&listening, [&lines](ASlotContent* bomb, const Project::Slots&, std::optional<Vec2i>) {
    if (!bomb) return;
    const std::string& name = bomb->GetNode().name;
    if (name == "HorizontalBomb" || name == "VerticalBomb") ++lines;
  });
  Swap();
  // The swapped line bomb goes off too, and a copy that another copy reaches first still goes off.
  EXPECT_TRUE(WaitFor([&] { return lines >= reds && ChipsOfColor(ItemColor::Red) == 0; }, 20))
      << lines << " line bombs went off for " << reds << " red chips";
}

TEST_P(LedMix, AColourBombTurnsTheCommonestColourIntoAreaBombsBesideAColourlessAreaBomb) {
  Start(Level(Chip("SimpleBomb"), Chip("RiddleBomb"), kGreenGoal));
  // Red and yellow are the commonest, and red comes first among the colours that the level makes.
  const int reds = ChipsOfColor(ItemColor::Red);
  ASSERT_EQ(reds, ChipsOfColor(ItemColor::Yellow));
  ASSERT_GT(reds, ChipsOfColor(ItemColor::Blue));
  int areas = 0;
  Object listening;
  Project::BeforeExplosion->Add(&listening, [&areas](ASlotContent* bomb, const Project::Slots&, std::optional<Vec2i>) {
    if (bomb && bomb->GetNode().name == "SimpleBomb") ++areas;
  });
  Swap();
  EXPECT_TRUE(WaitFor([&] { return areas >= reds && ChipsOfColor(ItemColor::Red) == 0; }, 20))
      << areas << " area bombs went off for " << reds << " red chips";
}

TEST_F(SpecialChipsScene, AnAirplaneGoesForTheGoalBeforeAPlainChip) {
  // The goal wants blue; every other chip is worth as little as a plain chip.
  constexpr const char* kBlueGoal = R"({"name": "count", "Float": 3}, {"name": "count_2", "Float": 100})";
  Start(Level(Chip("Airplane", "Red"), Chip("SimpleChip", "Red"), kBlueGoal));
  std::set<std::pair<int, int>> blues;
  for (const auto& [cell, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
    const IColored* colored = slot->Chip() ? slot->Chip()->Colored() : nullptr;
    if (colored && colored->Color() == ItemColor::Blue) blues.insert({cell.x, cell.y});
  }
  Rule().TryTapOnBomb(At(3, 3), nullptr);
  Rule().TryTapOnBomb(At(3, 3), At(3, 3));
  ASSERT_TRUE(WaitFor([this] { return !arrivals.empty(); }, 10));
  EXPECT_EQ(blues.count({arrivals.front().x, arrivals.front().y}), 1U)
      << arrivals.front().x << ", " << arrivals.front().y;
}

TEST_P(LedMix, TwoMixedAirplanesReachThreeDifferentCells) {
  Start(Level(Chip("Airplane", "Red"), Chip("Airplane", "Green"), kGreenGoal));
  SwapAndSettle(GetParam());
  ASSERT_EQ(arrivals.size(), 3U);
  const std::set<std::pair<int, int>> cells{
      {arrivals[0].x, arrivals[0].y}, {arrivals[1].x, arrivals[1].y}, {arrivals[2].x, arrivals[2].y}};
  EXPECT_EQ(cells.size(), 3U);
}

TEST_P(LedMix, AnAirplaneWithALineBombCarriesTheBombToItsTarget) {
  Start(Level(Chip("HorizontalBomb"), Chip("Airplane", "Red"), kGreenGoal));
  SwapAndSettle(GetParam());
  ASSERT_EQ(arrivals.size(), 1U);
  // The copy of the line bomb went off along the target's row.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(attacked.count({x, arrivals.front().y}), 1U) << x;
}

TEST_P(LedMix, AnAirplaneWithAnAreaBombCarriesTheBombToItsTarget) {
  Start(Level(Chip("SimpleBomb"), Chip("Airplane", "Red"), kGreenGoal));
  SwapAndSettle(GetParam());
  ASSERT_EQ(arrivals.size(), 1U);
  // The copy of the area bomb went off round the target: every cell of the square less its corners that the board has.
  const Vec2i target = arrivals.front();
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) {
      if (std::abs(dx) == 2 && std::abs(dy) == 2) continue;
      if (!At(target.x + dx, target.y + dy)) continue;
      EXPECT_EQ(attacked.count({target.x + dx, target.y + dy}), 1U) << target.x + dx << ", " << target.y + dy;
    }
  }
}

}  // namespace
}  // namespace ember
