// Every bomb, mix and booster of the game goes off among boxes with contents, jam jars, a crypt and cupcakes on one
// small board: the board settles each time, no flight holds it for ever, and no goal counts a piece twice.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "blocker_scene.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/blockers/box_block.h"
#include "puzzle/features/blockers/crypt_cover.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/goals/box_block_goal.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {
namespace {

/// Two boxes, a jar of jam, a crypt over two cells and two cupcakes around the cell (3, 2), where each weapon is set
/// off by a swap with the cell below it.
std::string BoardUnderFire() {
  const std::string box = R"({"name": "BoxBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 2},
      {"name": "boxdata", "Text": "{\"Contents\": [{\"Name\": \"SimpleBomb\", \"Count\": 1}, {\"Name\": \"SimpleChip\", \"Count\": 1}]}"}]})";
  return BlockerLevel(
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
      R"([{"prefab": "puzzle/features/goals/box_block_goal", "parameters": [{"name": "count", "Float": 2}]},
          {"prefab": "puzzle/features/goals/jar_goal"}, {"prefab": "puzzle/features/goals/crypt_goal"},
          {"prefab": "puzzle/features/goals/cupcake_goal", "parameters": [{"name": "count", "Float": 2}]}])",
      R"([{"prefab": "puzzle/features/blockers/box_block_extension"},
          {"prefab": "puzzle/features/blockers/jar_of_jam_extension"},
          {"prefab": "puzzle/features/blockers/crypt_extension"}])",
      50);
}

constexpr Vec2i kWeapon{3, 2};
constexpr Vec2i kPartner{3, 1};
constexpr const char* kSpecials[] = {"SimpleBomb",        "HorizontalBomb", "VerticalBomb", "CrossBomb",
                                     "DiagonalCrossBomb", "Airplane",       "RiddleBomb"};
constexpr double kSettleSeconds = 60;
/// Longer than any flight to a counter or out of a box.
constexpr double kFlightSeconds = 4;

class BoxesJarsCryptsUnderFire : public BlockerScene {
 public:
  BoxesJarsCryptsUnderFire() {
    AddResource("Level_Assets/level_1.json", BoardUnderFire());
    StartClock();
    InjectConfiguration();
  }

  void Start() {
    // A weapon may have won the last board, which would lead on to the next level.
    contexts().playerData.ReplaceCurrentMatch3Level(1);
    LoadScene("Match3");
    ASSERT_TRUE(Settle()) << "the level never waited for a move";
    boxesAtStart = Live<BoxBlock>();
    cupcakesAtStart = Live<Cupcake>();
    ASSERT_EQ(boxesAtStart, 2);
    ASSERT_EQ(cupcakesAtStart, 2);
    ASSERT_EQ(Live<JarOfJam>(), 1);
    ASSERT_EQ(Live<CryptCover>(), 1);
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

  void Fire() {
    const int moves = MovesLeft();
    Rule().SwapByPlayer(&At(kWeapon.x, kWeapon.y), Side::Bottom);
    Tick();
    AwaitStill();
    if (RunTimeData::SharedInstance()->Current() && Rule().Mode == PlayingMode::Wait) {
      EXPECT_EQ(MovesLeft(), moves - 1) << "the swap went off";
    }
  }

  /// Until the board takes the next move again, the flights of boxes, jars and crypts included.
  void AwaitStill() {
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

  /// What each goal has counted matches what went; the counters of the jars and the crypt never go below nothing.
  void ExpectEachPieceCountedOnce() {
    if (!RunTimeData::SharedInstance()->Current() || Rule().Mode != PlayingMode::Wait) return;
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

  void Arm(const std::string& id) {
    BoosterData& inventory = *contexts().playerData.boosterData().value;
    inventory.GetInfo(id)->AddAmount(1);
    BoosterButton& button = Scenes().FindNode("Boosters/Bar/SlingshotBooster")->Require<BoosterButton>();
    button.Prefab = TemplateRef<ABooster>("puzzle/boosters/" + id);
    Session().WannaApplyBooster = &button;
    ASSERT_TRUE(WaitFor([] { return RunTimeData::SharedInstance()->BoosterAssistant->CurrentLogic(); }, 5));
    Wait(0.5);
  }

  int boxesAtStart = 0;
  int cupcakesAtStart = 0;
};

TEST_F(BoxesJarsCryptsUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  for (const char* special : kSpecials) {
    SCOPED_TRACE(special);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Place(kWeapon, special));
    ASSERT_NO_FATAL_FAILURE(Fire());
    ExpectEachPieceCountedOnce();
  }
}

TEST_F(BoxesJarsCryptsUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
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

TEST_F(BoxesJarsCryptsUnderFire, EachBoosterAmongThem) {
  enum class Aim { Nothing, Tap, Cell, TwoCells };
  // Aimed at the cell next to the boxes, the jar, the crypt and the cupcakes.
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
    ASSERT_NO_FATAL_FAILURE(AwaitStill());
    ExpectEachPieceCountedOnce();
  }
}

}  // namespace
}  // namespace ember
