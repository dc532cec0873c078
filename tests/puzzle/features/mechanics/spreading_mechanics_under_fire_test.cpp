// Every bomb, mix and booster of the game goes off among treasures, dough and its pot, carpet, fireflies, a ring of
// moving cells and cells that appear, on one small board: the board settles each time, each goal counts what the
// board shows (each piece once), the ring keeps every cell in its place, and the pot stays.
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "mechanics_scene.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/features/goals/firefly_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/treasure_item_view.h"
#include "puzzle/features/mechanics/treasure_state.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {
namespace {

constexpr int kCarpetWanted = 60;
constexpr int kFirefliesWanted = 30;

/// A ring cell that moves to `to` after every move.
std::string Ring(Vec2i to) {
  return fmt::format(
      R"([{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
          {{"name": "SlotTransformationModifier", "type": "Modifier", "parameters": [{{"name": "SlotTransformation",
            "Text": "{{\"Transformations\": [{{\"NextSlot\": [{}, {}], \"Start\": 1, \"Repeat\": 1, \"RepeatAmount\": 0}}]}}"}}]}}])",
      to.x, to.y);
}

/// Around the cell (3, 3), where each weapon is set off by a swap with the cell below it: carpet "m" beside it; a red
/// and a blue firefly; a treasure two cells wide under glass "q" and one under the dough "d" beside the pot "p"; a
/// ring of four cells "5" to "8" at the lower right that turns after every move; two cells "w" on the right edge that
/// join the board after the first move.
std::string BoardUnderFire() {
  constexpr const char* kPlain = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const std::string legend = fmt::format(R"("k": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}],
         "m": [{0}, {{"name": "Carpet", "type": "Modifier"}}],
         "1": [{{"name": "FireflyChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}}],
         "3": [{{"name": "FireflyChip", "parameters": [{{"name": "color", "ItemColor": "Blue"}}]}}],
         "q": [{0}, {{"name": "Glass", "type": "Modifier", "parameters": [{{"name": "layer", "Float": 1}}]}}],
         "d": [{{"name": "DoughChip", "type": "Block"}}], "p": [{{"name": "DoughSpawner", "type": "Block"}}],
         "w": [{0}, {{"name": "DynamiclyVisibleSlot", "type": "Modifier", "parameters": [
           {{"name": "DynamiclyVisibleTarget", "Float": 1}}, {{"name": "DynamiclyVisibleComparision", "Float": 5}},
           {{"name": "DynamiclyVisibleValue", "Float": 1}}]}}],
         "5": {1}, "6": {2}, "7": {3}, "8": {4})",
                                         kPlain, Ring({6, 1}), Ring({6, 2}), Ring({5, 2}), Ring({5, 1}));
  const std::string treasures =
      R"({\"Treasures\": [{\"Position\": [5, 5], \"Size\": [2, 1]}, {\"Position\": [1, 0], \"Size\": [1, 1]}]})";
  const std::string extensions =
      R"([{"prefab": "puzzle/features/mechanics/treasure_extension", "parameters": [{"name": "Treasure", "Text": ")" +
      treasures + R"("}]},
          {"prefab": "puzzle/features/mechanics/firefly_extension", "parameters": [{"name": "MinAmount", "Float": 2}]}])";
  const std::string goals = fmt::format(
      R"([{{"prefab": "puzzle/features/goals/dough_goal"}}, {{"prefab": "puzzle/features/goals/free_treasure_goal"}},
          {{"prefab": "puzzle/features/goals/carpet_goal", "parameters": [{{"name": "count", "Float": {0}}}]}},
          {{"prefab": "puzzle/features/goals/firefly_goal", "parameters": [{{"name": "count", "Float": 3}},
            {{"name": "count_0", "Float": {1}}}, {{"name": "count_2", "Float": {1}}}]}}])",
      kCarpetWanted, kFirefliesWanted);
  return MechanicsLevel(
      {"ffffffff", "kkkkkkkk", "k1kkkqqk", "kkkmk3kw", "kkmkmkkw", "kkmkk87k", "pkkkk56k", "ddkkkkkk"}, legend,
      {.goals = goals, .extensions = extensions, .moves = 50});
}

constexpr Vec2i kWeapon{3, 3};
constexpr Vec2i kPartner{3, 2};
constexpr Vec2i kAppearing[] = {{7, 3}, {7, 4}};
/// A cell of the ring, and where it goes after a move.
constexpr Vec2i kRingStart{5, 1};
constexpr Vec2i kRingStep{6, 1};
constexpr const char* kSpecials[] = {"SimpleBomb",        "HorizontalBomb", "VerticalBomb", "CrossBomb",
                                     "DiagonalCrossBomb", "Airplane",       "RiddleBomb"};
constexpr double kSettleSeconds = 60;
/// Longer than any flight to a counter.
constexpr double kFlightSeconds = 4;

class SpreadingMechanicsUnderFire : public MechanicsScene {
 public:
  SpreadingMechanicsUnderFire() {
    AddResource("Level_Assets/level_1.json", BoardUnderFire());
    StartClock();
    InjectConfiguration();
  }

  void Start() {
    // A weapon may have won the last board, which would lead on to the next level.
    contexts().playerData.ReplaceCurrentMatch3Level(1);
    LoadScene("Match3");
    ASSERT_TRUE(WaitFor([this] { return IsWaitingForMove(); }, 30)) << "the level never waited for a move";
    _firefliesDestroyed.clear();
    Project::OnSlotContentDestroyed->Add(&_listening, [this](ASlotContent& content) {
      if (const auto* firefly = dynamic_cast<const FireflyChip*>(&content)) ++_firefliesDestroyed[firefly->Color()];
    });
    _carpetsAtStart = Live<Carpet>();
    ASSERT_EQ(_carpetsAtStart, 4);
    _ringAtStart = &At(kRingStart.x, kRingStart.y);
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
    if (!RunTimeData::SharedInstance()->Current() || Rule().Mode != PlayingMode::Wait) return;
    for (const Vec2i& cell : kAppearing) EXPECT_TRUE(At(cell.x, cell.y).IsActiveSlot) << "joined after the move";
    EXPECT_EQ(&At(kRingStep.x, kRingStep.y), _ringAtStart) << "the ring turned once";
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

  template <typename T>
  T& GoalOf() const {
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      if (auto* found = goal.As<T>()) return *found;
    }
    throw std::runtime_error("no such goal");
  }

  void ExpectEachGoalToCountWhatTheBoardShows() {
    if (!RunTimeData::SharedInstance()->Current() || Rule().Mode != PlayingMode::Wait) return;
    const SlotManager& slots = *RunTimeData::SharedInstance()->SlotManager;

    int dough = 0;
    for (const auto& [position, slot] : slots.All)
      dough += dynamic_cast<const DoughChip*>(slot->Block.Get()) != nullptr;
    const DoughGoal& doughGoal = GoalOf<DoughGoal>();
    EXPECT_EQ(doughGoal.Count(), doughGoal.IsComplete() ? 0 : dough) << "dough cells";
    EXPECT_EQ(Live<DoughSpawner>(), 1) << "the pot stays";

    const TreasureState& treasures = *GoalOf<FreeTreasureGoal>().TreasureState();
    EXPECT_EQ(RunTimeData::SharedInstance()->RuntimeContentManager->Count<TreasureItemView>(
                  [](const TreasureItemView& view) { return !view.FreeInPool; }),
              treasures.TreasureLeft())
        << "a picture for each hidden treasure";
    for (const TreasureState::State& hidden : treasures.Cache) {
      EXPECT_TRUE(std::ranges::any_of(hidden.Positions,
                                      [&slots](Vec2i cell) { return slots.All.Get(cell)->HasTreasureBlocker(); }))
          << "a treasure at " << hidden.Item.Position.x << ", " << hidden.Item.Position.y << " lies bare";
    }

    std::set<const Slot*> carpeted;
    for (const Carpet* carpet : RunTimeData::SharedInstance()->RuntimeContentManager->GetAll<Carpet>()) {
      if (carpet->FreeInPool) continue;
      EXPECT_TRUE(carpeted.insert(carpet->GetSlot()).second) << "two carpets in one cell";
    }
    const int laid = Live<Carpet>() - _carpetsAtStart;
    EXPECT_EQ(GoalOf<CarpetGoal>().CurrentCount(), std::max(0, kCarpetWanted - laid)) << "carpets laid";

    const FireflyGoal& fireflies = GoalOf<FireflyGoal>();
    for (const ItemColor color : {ItemColor::Red, ItemColor::Blue}) {
      EXPECT_EQ(fireflies.ColorTarget[color], std::max(0, kFirefliesWanted - _firefliesDestroyed[color]))
          << "fireflies of " << static_cast<int>(color);
    }

    std::set<const Slot*> cells;
    for (const auto& [position, slot] : slots.All) {
      EXPECT_EQ(slot->Position, position) << "a cell of the ring out of its place";
      cells.insert(slot.Get());
    }
    EXPECT_EQ(cells.size(), std::size_t{FieldAssistant::MaxWidth * FieldAssistant::MaxHeight});
    EXPECT_TRUE(RunTimeData::SharedInstance()->RuntimeContentManager->GravityLockers().empty());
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

 private:
  Object _listening;
  std::map<ItemColor, int> _firefliesDestroyed;
  int _carpetsAtStart = 0;
  const Slot* _ringAtStart = nullptr;
};

TEST_F(SpreadingMechanicsUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  for (const char* special : kSpecials) {
    SCOPED_TRACE(special);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Place(kWeapon, special));
    ASSERT_NO_FATAL_FAILURE(Fire());
    ExpectEachGoalToCountWhatTheBoardShows();
  }
}

TEST_F(SpreadingMechanicsUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  for (std::size_t first = 0; first < std::size(kSpecials); ++first) {
    for (std::size_t second = first; second < std::size(kSpecials); ++second) {
      SCOPED_TRACE(fmt::format("{} with {}", kSpecials[first], kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Start());
      ASSERT_NO_FATAL_FAILURE(Place(kWeapon, kSpecials[first]));
      ASSERT_NO_FATAL_FAILURE(Place(kPartner, kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Fire());
      ExpectEachGoalToCountWhatTheBoardShows();
    }
  }
}

TEST_F(SpreadingMechanicsUnderFire, EachBoosterAmongThem) {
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
    ExpectEachGoalToCountWhatTheBoardShows();
  }
}

}  // namespace
}  // namespace ember
