// Every bomb, mix and booster of the game goes off among walls, chains, locks, crates and wooden boxes on one small
// board: the board settles each time, no goal counts a piece twice, and each wall refuses swaps exactly while it
// stands.
#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "blocker_scene.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/contents/wall_view.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {
namespace {

/// Chains (X of two layers, x of one), locks (L of three, l of one), crates (C of three, c of one, in the colour the
/// board gives them) and wooden boxes (W of three, w of one) around the cell (3, 2), where each weapon is set off by
/// a swap with the cell below it, and walls of one to three layers on the edges round it.
std::string BoardUnderFire() {
  constexpr std::string_view kPlain =
      R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const auto block = [](std::string_view name, int layers) {
    return fmt::format(R"({{"name": "{}", "type": "Block", "parameters": [{{"name": "layer", "Float": {}}},
                          {{"name": "color", "ItemColor": "Unknown"}}]}})",
                       name, layers);
  };
  const std::string legend = fmt::format(
      R"("X": [{0}, {1}], "x": [{0}, {2}], "L": [{0}, {3}], "l": [{0}, {4}], "C": [{5}], "c": [{6}], "W": [{7}],
         "w": [{8}], "o": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}])",
      kPlain, block("Chains", 2), block("Chains", 1), block("LockBlock", 3), block("LockBlock", 1),
      block("CrateBlock", 3), block("CrateBlock", 1), block("WoodenBox", 3), block("WoodenBox", 1));
  return BlockerLevel(
      {"fffffff", "oXoLocW", "oxCoWxo", "olXoLoo", "oWooocx", "oocowXo", "oLoxooC"}, legend,
      R"([{"prefab": "puzzle/features/goals/chains_goal"}, {"prefab": "puzzle/features/goals/lock_goal"},
                          {"prefab": "puzzle/features/goals/crate_goal"},
                          {"prefab": "puzzle/features/goals/wooden_box_goal"}])",
      R"([{"prefab": "puzzle/features/blockers/wall", "cells": [
                            {"coord": [3, 2], "parameters": [{"name": "v", "Float": 2}]},
                            {"coord": [4, 2], "parameters": [{"name": "v", "Float": 1}, {"name": "h", "Float": 3}]},
                            {"coord": [3, 3], "parameters": [{"name": "h", "Float": 1}]},
                            {"coord": [2, 1], "parameters": [{"name": "h", "Float": 2}]}]}])",
      50);
}

constexpr Vec2i kWeapon{3, 2};
constexpr Vec2i kPartner{3, 1};
constexpr const char* kSpecials[] = {"SimpleBomb",        "HorizontalBomb", "VerticalBomb", "CrossBomb",
                                     "DiagonalCrossBomb", "Airplane",       "RiddleBomb"};
constexpr double kSettleSeconds = 60;
/// Longer than any flight to a counter.
constexpr double kFlightSeconds = 4;

class WallsAndBlocksUnderFire : public BlockerScene {
 public:
  WallsAndBlocksUnderFire() {
    AddResource("Level_Assets/level_1.json", BoardUnderFire());
    StartClock();
    InjectConfiguration();
  }

  void Start() {
    // A weapon may have won the last board, which would lead on to the next level.
    contexts().playerData.ReplaceCurrentMatch3Level(1);
    LoadScene("Match3");
    ASSERT_TRUE(Settle()) << "the level never waited for a move";
  }

  void Place(Vec2i cell, const char* special) {
    ember::FieldAssistant& field = *RunTimeData::SharedInstance()->FieldAssistant;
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

  void ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands() {
    if (!RunTimeData::SharedInstance()->Current() || Rule().Mode != PlayingMode::Wait) return;
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      const auto* contents = goal.As<CollectionGoal>();
      ASSERT_TRUE(contents);
      const int live = Registry().Count<ASlotContent>(
          [](const ASlotContent& content) { return !content.IsDestroying() && !content.FreeInPool; },
          &contents->target.Root());
      EXPECT_EQ(contents->Count(), live) << contents->GetNode().name;
    }
    for (const WallView* view : Wall::Views()) {
      const Slot* slot = view->Slot.Get();
      ASSERT_TRUE(slot);
      const auto refuses = [](const Slot* cell, Side side) {
        return cell && std::ranges::find(cell->BlockedForSwapSides, side) != cell->BlockedForSwapSides.end();
      };
      EXPECT_EQ(refuses(slot, Side::Left), view->HasVertical()) << slot->X() << ", " << slot->Y();
      EXPECT_EQ(refuses((*slot)[Side::Left], Side::Right), view->HasVertical()) << slot->X() << ", " << slot->Y();
      EXPECT_EQ(refuses(slot, Side::Bottom), view->HasHorizontal()) << slot->X() << ", " << slot->Y();
      EXPECT_EQ(refuses((*slot)[Side::Bottom], Side::Top), view->HasHorizontal()) << slot->X() << ", " << slot->Y();
    }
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

TEST_F(WallsAndBlocksUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  for (const char* special : kSpecials) {
    SCOPED_TRACE(special);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Place(kWeapon, special));
    ASSERT_NO_FATAL_FAILURE(Fire());
    ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands();
  }
}

TEST_F(WallsAndBlocksUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  for (std::size_t first = 0; first < std::size(kSpecials); ++first) {
    for (std::size_t second = first; second < std::size(kSpecials); ++second) {
      SCOPED_TRACE(fmt::format("{} with {}", kSpecials[first], kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Start());
      ASSERT_NO_FATAL_FAILURE(Place(kWeapon, kSpecials[first]));
      ASSERT_NO_FATAL_FAILURE(Place(kPartner, kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Fire());
      ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands();
    }
  }
}

TEST_F(WallsAndBlocksUnderFire, EachBoosterAmongThem) {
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
    ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands();
  }
}

}  // namespace
}  // namespace ember
