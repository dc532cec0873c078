/*
 * Runs each booster on a small authored level and checks its effect on the board, its stock and
 * its use counter. Arm adds one to the stock, puts the booster's template on the slingshot's
 * button and hands that button to the session, so boosters without a button of their own can run
 * too. A test then simulates a tap or a click and calls AwaitEnd, which returns once the board
 * waits for a move again. Listeners on the repaint and confirm events feed the counters of the
 * fixture.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/type_name.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_text.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/self_destroy.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/move_counter_ui.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

// Upper limit for the board to ask for its first move.
constexpr double kLevelSeconds = 120;
/// Longer than any burst of a landing lasts.
constexpr double kBurstSeconds = 2;

/// A level of seven by seven that generators refill, in the colours `generated`, on a board that `board` lays out.
std::string Level(const std::string& name, const std::string& generated, const std::string& board) {
  // The arguments are spliced into the JSON unescaped: `generated` and `board` must be lists of
  // quoted strings parted by commas, as they land inside square brackets. On the board, "c" is a
  // chip of open colour, "g" the same with a generator, and "r", "b" and "y" are chips of a fixed
  // colour.
  return R"({"$type": "LevelObject", "LevelInfo": {"Name": ")" + name + R"(",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 20,
  "colorsToGenerate": [)" +
         generated + R"(],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}],
  "board": [)" +
         board + R"(],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
          {"name": "SlotGenerator", "type": "Modifier"}],
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}]}}})";
}

// The first string is the top row, so the generators stand above every column.
constexpr const char* kPlainBoard = R"("ggggggg", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc")";
/// Two colours in a checker, authored, so that no line is ready.
constexpr const char* kRedBlueBoard = R"("rbrbrbr", "brbrbrb", "rbrbrbr", "brbrbrb", "rbrbrbr", "brbrbrb", "rbrbrbr")";
// The same checker in two colours that its level does not generate.
constexpr const char* kBlueYellowBoard =
    R"("bybybyb", "ybybyby", "bybybyb", "ybybyby", "bybybyb", "ybybyby", "bybybyb")";

// The numbers are those passed to StartLevel: 2 for ordinary runs, 3 and 4 for the boards on which
// a replace finds no pair of colours.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "plain"}, {"Number": 2, "Name": "plain"},
  {"Number": 3, "Name": "one_colour"}, {"Number": 4, "Name": "other_colours"}]})";

/// Each booster run as the level rule runs one, armed from a bar button that carries its template.
class BoosterRuns : public TownTest {
 public:
  BoosterRuns() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/plain.json", Level("plain", R"("Red", "Green", "Blue")", kPlainBoard));
    AddResource("Level_Assets/one_colour.json", Level("one_colour", R"("Red")", kRedBlueBoard));
    AddResource("Level_Assets/other_colours.json", Level("other_colours", R"("Red", "Green")", kBlueYellowBoard));
    EnterTown();
    // Both events are reached through their classes, not through a level, and the handlers capture
    // the fixture. They are therefore registered with `_listening`, a member that lives as long as
    // the fixture does.
    Project::Repainted->Add(&_listening, [this](ASlotContent&, ItemColor, bool) { ++repainted; });
    BoosterAssistant::OnBoosterConfirmedEvent->Add(&_listening, [this] { ++confirmed; });
  }

  static BoosterData& Inventory() { return *contexts().playerData.boosterData().value; }
  static int Stock(const std::string& id) { return Inventory().GetInfo(id)->Amount.Data(); }
  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  static SessionInfo& Session() { return *Hub().Current(); }
  static BoosterAssistant& Runner() { return *Hub().BoosterAssistant; }
  // True only when no booster is requested or running, besides the rule being in its waiting mode.
  // The pointers are checked because this is polled while a level is still loading.
  static bool IsWaitingForMove() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    SessionInfo* session = hub ? hub->Current() : nullptr;
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait &&
           !hub->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
  }

  void StartLevel(int level) {
    // Set before the taps, so that PlayLevel opens this level.
    Contexts::SetMatch3Level(level);
    Wait(1);
    if (contexts().HasPopup("QuestWindow") && contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  /// Arms the booster of `id`, one in stock, and waits until it runs.
  void Arm(const std::string& id) {
    // Adds to what is there: a second Arm after a cancelled run makes the stock 2.
    Inventory().GetInfo(id)->AddAmount(1);
    BoosterButton& button = Scenes().FindNode("Boosters/Bar/SlingshotBooster")->Require<BoosterButton>();
    // The template must be in place before the request below, because the request carries only the
    // button.
    button.Prefab = TemplateRef<ABooster>("puzzle/boosters/" + id);
    // Places the request directly instead of tapping the button. It has been taken up once
    // CurrentLogic is set.
    Session().WannaApplyBooster = &button;
    ASSERT_TRUE(WaitFor([] { return Runner().CurrentLogic() != nullptr; }, 5));
    Wait(0.5);
  }
  // Called after Arm, which has already seen the booster run, so the wait cannot succeed before
  // the booster has started.
  void AwaitEnd() {
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 30)) << "the booster never ended";
  }

  // Gives the first active cell with a "SimpleChip", whatever its colour, or (0, 0) if there is
  // none.
  static Vec2i SomePlainCell() {
    for (const auto& [position, slot] : Hub().SlotManager->AllActive) {
      if (slot && slot->Chip() && slot->Chip()->GetNode().name == "SimpleChip") return position;
    }
    return {0, 0};
  }

  /// Bursts that stand on their own in a scene, outside the board and the display.
  static int LooseBursts() {
    int loose = 0;
    for (const ParticleEmitter* burst : Scenes().FindAll<ParticleEmitter>(Among::All)) {
      // A burst without a parent node hangs on neither the board nor the display.
      if (!burst->GetNode().Parent()) ++loose;
    }
    return loose;
  }

  /// Whether the burst that clears itself away has particles that the board draws, outside the display.
  static bool IsBurstOnTheBoard() {
    // No burst yet gives false rather than a failure, so this can be polled.
    const SelfDestroy* burst = Scenes().FindFirst<SelfDestroy>();
    if (!burst || burst->GetNode().GetInParents<Canvas>()) return false;
    const std::vector<ParticleEmitter*> emitters = burst->GetNode().GetAllInChildren<ParticleEmitter>();
    // One emitter with live particles is enough, but one with UiParticles does not count, as that
    // draws for the display.
    return std::ranges::any_of(emitters, [](const ParticleEmitter* emitter) {
      return emitter->ParticleCount() > 0 && !emitter->GetNode().Get<UiParticles>();
    });
  }

  /// A replace that can pick no two colours must end, and leave its booster in the stock.
  void ExpectReplaceUnspentOn(int level) {
    // A fatal assert inside a helper leaves only that helper. The wrapper makes the caller stop
    // too, instead of going on with a level that never started.
    ASSERT_NO_FATAL_FAILURE(StartLevel(level));
    // Reset after the level has started, so that only repaints by the booster are counted.
    repainted = 0;
    ASSERT_NO_FATAL_FAILURE(Arm("ReplaceBooster"));
    Hub().ControlAssistant->SimulateTap();
    ASSERT_NO_FATAL_FAILURE(AwaitEnd());
    EXPECT_EQ(Stock("ReplaceBooster"), 1);
    // The counter exists and stays at 0: a run that changed nothing is not a use.
    EXPECT_EQ(Runner().boostersUsageOnLvlInfo.at("Replace"), 0);
    EXPECT_EQ(repainted, 0);
  }

  Lifetime _listening;
  int repainted = 0;
  // Counts over the whole test and is not reset between runs, unlike `repainted`.
  int confirmed = 0;
};

// Runs three boosters one after another on the same level, so each pass measures against the board
// that the last one left.
TEST_F(BoosterRuns, TheBoardTapBoostersActSpendOneAndCountTheirUse) {
  struct Case {
    const char* id;
    const char* counter;
    /// Special chips that it brings; none for the repaint.
    int specials;
  };
  ASSERT_NO_FATAL_FAILURE(StartLevel(2));
  for (const auto& [id, counter, specials] :
       {Case{"ReplaceBooster", "Replace", 0}, Case{"ZiveduBooster", "Zivedu", 3}, Case{"RiddleBooster", "Riddle", 1}}) {
    SCOPED_TRACE(id);
    repainted = 0;
    // Special chips from earlier passes may still stand, so the target is relative: with 3 on the
    // board, the Riddle pass waits for 4.
    const int before = Hub().SlotManager->CountBonus();
    ASSERT_NO_FATAL_FAILURE(Arm(id));
    EXPECT_EQ(Stock(id), 1) << "nothing is spent while it waits";
    Hub().ControlAssistant->SimulateTap();
    const int wanted = before + specials;
    // A repaint adds no special chip, so for that case the count of repaints is the sign that it
    // acted.
    EXPECT_TRUE(WaitFor([&] { return specials > 0 ? Hub().SlotManager->CountBonus() >= wanted : repainted > 0; }, 10))
        << "the booster changed the board";
    ASSERT_NO_FATAL_FAILURE(AwaitEnd());
    EXPECT_EQ(Stock(id), 0);
    EXPECT_EQ(Runner().boostersUsageOnLvlInfo.at(counter), 1);
    // Bursts need time to end, so loose ones are counted only after the longest could have
    // finished.
    Wait(kBurstSeconds);
    EXPECT_EQ(LooseBursts(), 0) << "the bursts where its chips landed cleared themselves away";
  }
}

// The single confirm is what takes the explaining panel away; the later match date shows that the
// target was hit.
TEST_F(BoosterRuns, TheFireworkConfirmsItsTargetSoThatThePanelGoes) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(2));
  const int matchDate = Session().Rule().MatchDate;
  ASSERT_NO_FATAL_FAILURE(Arm("FireworkBooster"));
  Hub().ControlAssistant->SimulateClick(SomePlainCell());
  ASSERT_NO_FATAL_FAILURE(AwaitEnd());
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(Stock("FireworkBooster"), 0);
  EXPECT_GT(Session().Rule().MatchDate, matchDate);
}

TEST_F(BoosterRuns, ExtraMovesAddFiveAndSpendNothing) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(2));
  const int moves = Session().GetMovesCount();
  // A reference to the live node, while the scale below is copied, so the two can be compared
  // after the pulses.
  const Node& counter = Hub().Info->MoveCounterUI->Counter->GetNode();
  const Vec3 size = counter.LocalScale();
  ASSERT_NO_FATAL_FAILURE(Arm("ExtraMovesBooster"));
  // No tap in between: this booster acts as soon as it is armed and ends by itself.
  ASSERT_NO_FATAL_FAILURE(AwaitEnd());
  EXPECT_EQ(Session().GetMovesCount(), moves + 5);
  // The piece that Arm added is still there, although the booster acted.
  EXPECT_EQ(Stock("ExtraMovesBooster"), 1);
  EXPECT_EQ(confirmed, 1) << "the panel that explained it goes";
  Wait(1);
  EXPECT_EQ(counter.LocalScale(), size) << "the counter's pulses, one for each move, leave it at its size";
}

TEST_F(BoosterRuns, TheGloveSwapsTwoChipsAndATutorialListOfOneCellRefusesTheRest) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(2));
  const Vec2i first{2, 2};
  const Vec2i second{4, 4};
  ember::SlotManager& slots = *Hub().SlotManager;
  // Held to recognise the chip after the swap; comparing colours could not tell it from another of
  // the same colour.
  const Ref<AChip> a = slots.GetSlot(first)->Chip();

  *Slot::interactive = std::vector<Vec2i>{first};
  *Slot::LockSlotManipulations = true;
  ASSERT_NO_FATAL_FAILURE(Arm("GloveBooster"));
  Hub().ControlAssistant->SimulateClick(first);
  Hub().ControlAssistant->SimulateClick(second);
  Wait(1);
  // The glove needs two cells. The first click is on the list, the second is refused, so the
  // booster goes on waiting with one cell chosen.
  EXPECT_TRUE(Runner().CurrentLogic()) << "a cell outside the tutorial's list is refused";
  EXPECT_EQ(Stock("GloveBooster"), 1);
  Runner().Cancel();
  ASSERT_NO_FATAL_FAILURE(AwaitEnd());
  *Slot::interactive = std::nullopt;
  *Slot::LockSlotManipulations = false;
  // The tutorial's list and lock are static and shared by all slots, so they are cleared before
  // the second half, which needs both cells open.
  EXPECT_EQ(slots.GetSlot(first)->Chip(), a.Get()) << "a cancelled glove leaves the board";

  ASSERT_NO_FATAL_FAILURE(Arm("GloveBooster"));
  Hub().ControlAssistant->SimulateClick(first);
  Hub().ControlAssistant->SimulateClick(second);
  // Polled from the click on rather than read after the end, because the swapped chip may match
  // and leave its cell; the reference is tested first in case the chip is gone.
  EXPECT_TRUE(WaitFor([&] { return a && slots.GetSlot(second)->Chip() == a.Get(); }, 5)) << "the chips trade places";
  ASSERT_NO_FATAL_FAILURE(AwaitEnd());
  // The cancelled run left 1 and the second Arm made it 2, so one use leaves 1.
  EXPECT_EQ(Stock("GloveBooster"), 1) << "one of the two was used";
  EXPECT_EQ(Runner().boostersUsageOnLvlInfo.at("Glove"), 1);
}

// Follows the burst in order: it appears, draws on the board, then is gone. These waits come
// before AwaitEnd because the burst is short-lived.
TEST_F(BoosterRuns, TheSlingshotsBurstShowsOnTheBoardAndClearsItselfAway) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(2));
  ASSERT_NO_FATAL_FAILURE(Arm("SlingshotBooster"));
  Hub().ControlAssistant->SimulateClick(SomePlainCell());
  ASSERT_TRUE(WaitFor([] { return Scenes().FindFirst<SelfDestroy>() != nullptr; }, 5)) << "the stone never landed";
  EXPECT_TRUE(WaitFor([] { return IsBurstOnTheBoard(); }, 1)) << "the burst draws nothing on the board";
  EXPECT_TRUE(WaitFor([] { return Scenes().FindFirst<SelfDestroy>() == nullptr; }, 5)) << "the burst stays for good";
  ASSERT_NO_FATAL_FAILURE(AwaitEnd());
}

TEST_F(BoosterRuns, TheZivaverSetsOffACrossOnTheTappedCellAndBooksOneUse) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(2));
  std::vector<std::optional<Vec2i>> crosses;
  // Declared after `crosses`, which the handler fills by reference, and so destroyed before it.
  Lifetime listening;
  Project::BeforeExplosion->Add(&listening, [&](ASlotContent* content, const Project::Slots&, std::optional<Vec2i> at) {
    // Goes by the dynamic type of the content, which may be null. The cells are kept in the order
    // of the explosions.
    if (content && TypeName(typeid(*content)) == "CrossBomb") crosses.push_back(at);
  });
  const Vec2i cell = SomePlainCell();
  ASSERT_NO_FATAL_FAILURE(Arm("ZivaverBooster"));
  // Read after Arm, so it includes the piece just added, and one use must leave one less.
  const int stock = Stock("ZivaverBooster");
  Hub().ControlAssistant->SimulateClick(cell);
  ASSERT_NO_FATAL_FAILURE(AwaitEnd());
  ASSERT_FALSE(crosses.empty()) << "no cross went off";
  // Only the first cross has to be on the tapped cell; later ones may follow from the reactions.
  EXPECT_EQ(crosses.front(), std::optional<Vec2i>(cell));
  EXPECT_EQ(Stock("ZivaverBooster"), stock - 1);
  EXPECT_EQ(Runner().boostersUsageOnLvlInfo.at("Zivaver"), 1);
  EXPECT_FALSE(Runner().LastBoosterWasCanceled);
}

// Level 3 generates only red, so there is no second colour to pick, though blue chips stand on the
// board.
TEST_F(BoosterRuns, AReplaceOnALevelOfOneColourEndsUnspent) { ExpectReplaceUnspentOn(3); }

// Level 4 generates red and green, but its board holds only blue and yellow chips, so there is
// nothing to repaint.
TEST_F(BoosterRuns, AReplaceWithoutAChipOfAGeneratedColourEndsUnspent) { ExpectReplaceUnspentOn(4); }

}  // namespace
}  // namespace ember
