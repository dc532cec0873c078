// Every bomb, mix and booster of the game goes off among the blockers of one small board: the board settles each
// time, and no goal counts a piece twice.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "blocker_scene.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/blockers/basket.h"
#include "puzzle/features/blockers/blocking_animal_block.h"
#include "puzzle/features/blockers/curtain.h"
#include "puzzle/features/blockers/glass.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/blockers/magic_hat.h"
#include "puzzle/features/goals/basket_goal.h"
#include "puzzle/features/goals/magic_hat_goal.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {
namespace {

/// A basket, a magic hat, a curtain, glass, stones and a penguin around the cell (3, 2), where each weapon is set
/// off by a swap with the cell below it.
std::string BoardUnderFire() {
  return BlockerLevel(
      {"fffffff", "cB_cccc", "c__Hccc", "cc2Tccc", "c11cAcS", "c1scccc", "ccccccc"},
      R"("B": [{"name": "Basket", "type": "Block"}],
         "H": [{"name": "MagicHat", "type": "Block"}],
         "T": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "Curtain", "type": "Cover", "parameters": [{"name": "xsize", "Float": 3}, {"name": "ysize", "Float": 1}]}],
         "1": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "Glass", "type": "Modifier", "parameters": [{"name": "layer", "Float": 1}]}],
         "2": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "Glass", "type": "Modifier", "parameters": [{"name": "layer", "Float": 2}]}],
         "A": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "BlockingAnimalBlock", "type": "Block"}],
         "S": [{"name": "StoneChip", "parameters": [{"name": "layer", "Float": 2}]}],
         "s": [{"name": "StoneChip", "parameters": [{"name": "layer", "Float": 1}]}],
         "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
         "f": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "SlotGenerator", "type": "Modifier"}])",
      R"([{"prefab": "puzzle/features/goals/basket_goal", "parameters": [{"name": "count", "Float": 4}]},
          {"prefab": "puzzle/features/goals/magic_hat_goal", "parameters": [{"name": "count", "Float": 3}]},
          {"prefab": "puzzle/features/goals/glass_goal"}, {"prefab": "puzzle/features/goals/curtain_goal"},
          {"prefab": "puzzle/features/goals/stone_goal", "parameters": [{"name": "count", "Float": 2}]},
          {"prefab": "puzzle/features/goals/animal_goal"}])",
      R"([{"prefab": "puzzle/features/blockers/curtain_extension"},
          {"prefab": "puzzle/features/blockers/blocking_animal_extension"}])",
      50);
}

constexpr Vec2i kWeapon{3, 2};
constexpr Vec2i kPartner{3, 1};
constexpr const char* kSpecials[] = {"SimpleBomb",        "HorizontalBomb", "VerticalBomb", "CrossBomb",
                                     "DiagonalCrossBomb", "Airplane",       "RiddleBomb"};
constexpr double kSettleSeconds = 60;
/// Longer than any flight to a counter.
constexpr double kFlightSeconds = 4;

class BlockersUnderFire : public BlockerScene {
 public:
  BlockersUnderFire() {
    AddResource("Level_Assets/level_1.json", BoardUnderFire());
    StartClock();
    InjectConfiguration();
  }

  void Start() {
    nailsSent = 0;
    // A weapon may have won the last board, which would lead on to the next level.
    contexts().playerData.ReplaceCurrentMatch3Level(1);
    LoadScene("Match3");
    ASSERT_TRUE(Settle()) << "the level never waited for a move";
    // Counted afresh for each level: the listener goes with the scene's hub.
    Project::ItemFlyToTarget->Add(&_listening, [this](ALiveContent& item) {
      if (dynamic_cast<Nail*>(&item)) ++nailsSent;
    });
    stonesAtStart = Live<StoneChip>();
  }

  template <class T>
  int Live() const {
    return Registry().Count<T>([](const T& content) { return !content.IsDestroying() && !content.FreeInPool; });
  }

  void Place(Vec2i cell, const char* special) {
    ember::FieldAssistant& field = *RunTimeData::SharedInstance()->FieldAssistant;
    ASlotContent* prefab = RunTimeData::SharedInstance()->Content->GetPrefab<ASlotContent>(special);
    ASSERT_NE(prefab, nullptr) << special;
    ASSERT_NE(field.Add(prefab, &At(cell.x, cell.y), ItemColor::Red, true), nullptr) << special;
  }

  /// Swaps the weapon's cell with the one below it and waits until the board is still again.
  void Fire() {
    Rule().SwapByPlayer(&At(kWeapon.x, kWeapon.y), Side::Bottom);
    Tick();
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
    // A level that was won is still too.
    return waiting || rule.Mode == PlayingMode::YouWin || rule.Mode == PlayingMode::Bonus || !session->IsPlaying;
  }

  /// What each goal has counted matches what went.
  void ExpectEachPieceCountedOnce() {
    if (!RunTimeData::SharedInstance()->Current()) return;
    if (Rule().Mode != PlayingMode::Wait) return;
    const BasketGoal& baskets = Goal<BasketGoal>();
    EXPECT_EQ(baskets.NailsLeft(), baskets.NailsInAll() - nailsSent) << "nails";
    EXPECT_EQ(baskets.Count(), Live<Basket>()) << "baskets";
    const MagicHatGoal& hats = Goal<MagicHatGoal>();
    EXPECT_GE(hats.CandiesLeft(), 0) << "candies";
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      const auto* contents = goal.As<CollectionGoal>();
      if (!contents || !contents->toDestroyAllTargets || dynamic_cast<const BasketGoal*>(contents)) continue;
      const int live = Registry().Count<ASlotContent>(
          [](const ASlotContent& content) { return !content.IsDestroying() && !content.FreeInPool; },
          &contents->target.Root());
      EXPECT_EQ(contents->Count(), live) << contents->GetNode().name;
    }
    const int stonesGone = stonesAtStart - Live<StoneChip>();
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      if (goal->GetNode().name != "StoneGoal") continue;
      EXPECT_EQ(goal.As<CollectionGoal>()->Count(), std::max(0, 2 - stonesGone)) << "stones";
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

  int nailsSent = 0;
  int stonesAtStart = 0;

 private:
  Lifetime _listening;
};

TEST_F(BlockersUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  for (const char* special : kSpecials) {
    SCOPED_TRACE(special);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Place(kWeapon, special));
    ASSERT_NO_FATAL_FAILURE(Fire());
    ExpectEachPieceCountedOnce();
  }
}

TEST_F(BlockersUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  for (std::size_t first = 0; first < std::size(kSpecials); ++first) {
    for (std::size_t second = first; second < std::size(kSpecials); ++second) {
      SCOPED_TRACE(fmt::format("{} with {}", kSpecials[first], kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Start());
      ASSERT_NO_FATAL_FAILURE(Place(kWeapon, kSpecials[first]));
      ASSERT_NO_FATAL_FAILURE(Place(kPartner, kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Fire());
      ExpectEachPieceCountedOnce();
    }
  }
}

TEST_F(BlockersUnderFire, EachBoosterAmongThem) {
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
    ASSERT_TRUE(WaitFor([this] { return IsStill(); }, kSettleSeconds)) << "the booster never ended";
    Wait(kFlightSeconds);
    ASSERT_TRUE(WaitFor([this] { return IsStill(); }, kSettleSeconds));
    ExpectEachPieceCountedOnce();
  }
}

}  // namespace
}  // namespace ember
