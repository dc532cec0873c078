// Every bomb, mix and booster of the game goes off among a teleport, a cell of turned gravity, a conveyor, bee ways
// and ingredients on one small board: the board settles each time, the bees' goal counts each way once, no
// ingredient is counted twice or lost, and the belts and the portal stay.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "mechanics_scene.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/bee_extension.h"
#include "puzzle/features/mechanics/candy.h"
#include "puzzle/features/mechanics/conveyor_extension.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/moving_way_view.h"
#include "puzzle/features/mechanics/path_view.h"
#include "puzzle/features/mechanics/pet.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {
namespace {

constexpr int kIngredients = 2;

/// Around the cell (3, 3), where each weapon is set off by a swap with the cell below it: a bee "P" two steps from its
/// flower "C" over the road "o", another three steps off; ingredients "I" over the holders "h"; a square of belts "w";
/// a portal "t" from (7, 0) to the top of the first column, which no generator feeds, and beside it a cell that falls
/// into it sideways. The goals want one ingredient more than the board has, and the generators make none.
std::string BoardUnderFire() {
  constexpr const char* kPlain = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const std::string legend = fmt::format(
      R"("k": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}], "I": [{{"name": "IngredientChip"}}],
         "o": [{0}, {1}], "P": [{{"name": "Pet", "type": "Block"}}, {1}], "C": [{{"name": "Candy", "type": "Block"}}],
         "w": [{0}, {{"name": "PathView", "type": "Modifier"}}],
         "h": [{0}, {{"name": "IngredientHolder", "type": "Modifier"}}],
         "t": [{0}, {{"name": "Teleport", "type": "Modifier", "parameters": [{{"name": "target", "Coordinate": [0, 7]}}]}}])",
      kPlain, R"({"name": "RoadTile", "type": "Modifier"})");
  std::string gravity;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      gravity += fmt::format(R"({}{{"coord": [{}, {}], "parameters": [{{"name": "{}", "Float": 1}}]}})",
                             gravity.empty() ? "" : ", ", x, y, x == 6 && y == 0 ? "Right" : "Bottom");
    }
  }
  const std::string extensions = fmt::format(
      R"([{{"prefab": "puzzle/features/mechanics/anti_gravitation", "cells": [{}]}},
          {{"prefab": "puzzle/features/mechanics/conveyor_extension",
           "parameters": [{{"name": "PlatformPath", "Text": "{{\"Ways\": [{{\"Positions\": [[1, 1], [2, 1], [2, 2], [1, 2]]}}]}}"}}]}},
          {{"prefab": "puzzle/features/mechanics/bee_extension",
           "parameters": [{{"name": "BeeWay", "Text": "{{\"Ways\": [{{\"Positions\": [[2, 4], [3, 4], [4, 4]]}}, {{\"Positions\": [[7, 4], [7, 5], [6, 5], [5, 5]]}}]}}"}}]}}])",
      gravity);
  return MechanicsLevel(
      {"kfffffff", "kIkIkkkk", "kkkkkCoo", "kkPoCkkP", "kkkkkkkk", "kwwkkkkk", "kwwkkkkk", "khkhkkkt"}, legend,
      {.goals = fmt::format(R"([{{"prefab": "puzzle/features/goals/moving_way_goal"}},
                                {{"prefab": "puzzle/features/goals/ingredients_goal",
                                  "parameters": [{{"name": "target", "Float": {}}}]}}])",
                            kIngredients + 1),
       .extensions = extensions,
       .moves = 50});
}

constexpr Vec2i kWeapon{3, 3};
constexpr Vec2i kPartner{3, 2};
constexpr const char* kSpecials[] = {"SimpleBomb",        "HorizontalBomb", "VerticalBomb", "CrossBomb",
                                     "DiagonalCrossBomb", "Airplane",       "RiddleBomb"};
constexpr double kSettleSeconds = 60;
/// Longer than any flight to a counter.
constexpr double kFlightSeconds = 4;

class MechanicsUnderFire : public MechanicsScene {
 public:
  MechanicsUnderFire() {
    AddResource("Level_Assets/level_1.json", BoardUnderFire());
    StartClock();
    InjectConfiguration();
  }

  void Start() {
    // A weapon may have won the last board, which would lead on to the next level.
    contexts().playerData.ReplaceCurrentMatch3Level(1);
    LoadScene("Match3");
    ASSERT_TRUE(WaitFor([this] { return IsWaitingForMove(); }, 30)) << "the level never waited for a move";
  }

  void Place(Vec2i cell, const char* special) {
    FieldAssistant& field = *RunTimeData::SharedInstance()->FieldAssistant;
    ASlotContent* prefab = RunTimeData::SharedInstance()->Content->GetPrefab<ASlotContent>(special);
    ASSERT_NE(prefab, nullptr) << special;
    ASSERT_NE(field.Add(prefab, &At(cell.x, cell.y), ItemColor::Red, true), nullptr) << special;
  }

  void Fire() {
    Rule().SwapByPlayer(&At(kWeapon.x, kWeapon.y), Side::Bottom);
    Tick();
    ASSERT_NO_FATAL_FAILURE(SettleAfterFlights());
  }

  void SettleAfterFlights() {
    ASSERT_TRUE(WaitFor([this] { return IsStill(); }, kSettleSeconds)) << "the board never settled";
    Wait(kFlightSeconds);
    ASSERT_TRUE(WaitFor([this] { return IsStill(); }, kSettleSeconds)) << "the board never settled after the flights";
  }

  bool IsStill() const {
    const RunTimeData* hub = RunTimeData::SharedInstance();
    const SessionInfo* session = hub ? hub->Current() : nullptr;
    if (!session) return false;
    const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
    const bool waiting = session->IsPlaying && rule.IsControlAvaliable() && !rule.IsSwapping() &&
                         !hub->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
    return waiting || rule.Mode == PlayingMode::YouWin || rule.Mode == PlayingMode::Bonus || !session->IsPlaying;
  }

  template <typename T>
  static int Live() {
    return RunTimeData::SharedInstance()->RuntimeContentManager->Count<T>(
        [](const T& content) { return !content.IsDestroying() && !content.FreeInPool; });
  }

  void ExpectEachGoalCountedOnceAndEachMechanicInPlace() {
    if (!RunTimeData::SharedInstance()->Current() || Rule().Mode != PlayingMode::Wait) return;
    RuntimeContentManager& registry = *RunTimeData::SharedInstance()->RuntimeContentManager;
    const BeeExtension& bees = *registry.Find<BeeExtension>();
    const auto ways = static_cast<int>(bees.Ways().size());
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      std::vector<ALevelGoal::GoalPropertyInfo> counts;
      goal->GetCurrentCount(counts);
      ASSERT_EQ(counts.size(), 1U);
      if (goal.As<MovingWayGoal>()) {
        EXPECT_EQ(counts.front().factCount, ways) << "ways left";
      } else {
        ASSERT_TRUE(goal.As<IngredientsGoal>());
        const int collected = kIngredients + 1 - counts.front().factCount;
        EXPECT_EQ(collected + Live<IngredientChip>(), kIngredients) << "ingredients collected and on the board";
      }
    }
    EXPECT_EQ(Live<Pet>(), ways);
    EXPECT_EQ(Live<Candy>(), ways);
    for (const auto& way : bees.Ways()) EXPECT_FALSE(way->IsMoving());
    for (const Vec2i& cell : {Vec2i{1, 1}, Vec2i{2, 1}, Vec2i{2, 2}, Vec2i{1, 2}}) {
      EXPECT_TRUE(std::ranges::any_of(At(cell.x, cell.y).Modifiers,
                                      [](const Ref<ASlotModifier>& modifier) { return modifier.As<PathView>(); }))
          << "a belt on " << cell.x << ", " << cell.y;
    }
    EXPECT_EQ(registry.Find<ConveyorExtension>()->Paths().size(), 1U);
    EXPECT_EQ(Live<Teleport>(), 1);
    EXPECT_TRUE(registry.GravityLockers().empty());
  }

  /// Arms the booster of `id`, one in stock, as the bar does, and waits until it runs.
  void Arm(const std::string& id) {
    BoosterData& inventory = *contexts().playerData.boosterData().value;
    inventory.GetInfo(id)->AddAmount(1);
    BoosterButton& button = Scenes().FindNode("Boosters/Bar/SlingshotBooster")->Require<BoosterButton>();
    button.Prefab = TemplateRef<ABooster>("puzzle/boosters/" + id);
    Session().WannaApplyBooster = &button;
    ASSERT_TRUE(WaitFor([] { return RunTimeData::SharedInstance()->BoosterAssistant->CurrentLogic(); }, 5));
    Wait(0.5);
  }
};

TEST_F(MechanicsUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  for (const char* special : kSpecials) {
    SCOPED_TRACE(special);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Place(kWeapon, special));
    ASSERT_NO_FATAL_FAILURE(Fire());
    ExpectEachGoalCountedOnceAndEachMechanicInPlace();
  }
}

TEST_F(MechanicsUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  for (std::size_t first = 0; first < std::size(kSpecials); ++first) {
    for (std::size_t second = first; second < std::size(kSpecials); ++second) {
      SCOPED_TRACE(fmt::format("{} with {}", kSpecials[first], kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Start());
      ASSERT_NO_FATAL_FAILURE(Place(kWeapon, kSpecials[first]));
      ASSERT_NO_FATAL_FAILURE(Place(kPartner, kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Fire());
      ExpectEachGoalCountedOnceAndEachMechanicInPlace();
    }
  }
}

TEST_F(MechanicsUnderFire, EachBoosterAmongThem) {
  enum class Aim { Nothing, Tap, Cell, TwoCells };
  for (const auto& [id, aim] : {std::pair{"SlingshotBooster", Aim::Cell}, std::pair{"ZivaverBooster", Aim::Cell},
                                std::pair{"FireworkBooster", Aim::Cell}, std::pair{"GloveBooster", Aim::TwoCells},
                                std::pair{"ReplaceBooster", Aim::Tap}, std::pair{"ZiveduBooster", Aim::Tap},
                                std::pair{"RiddleBooster", Aim::Tap}, std::pair{"ExtraMovesBooster", Aim::Nothing}}) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Arm(id));
    ControlAssistant& control = *RunTimeData::SharedInstance()->ControlAssistant;
    if (aim == Aim::Tap) ControlAssistant::SimulateTap();
    if (aim == Aim::Cell || aim == Aim::TwoCells) control.SimulateClick(kWeapon);
    if (aim == Aim::TwoCells) control.SimulateClick(kPartner);
    ASSERT_NO_FATAL_FAILURE(SettleAfterFlights());
    ExpectEachGoalCountedOnceAndEachMechanicInPlace();
  }
}

}  // namespace
}  // namespace ember
