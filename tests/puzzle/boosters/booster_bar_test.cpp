/*
 * Plays a level through the booster bar by touches and checks what each press costs in stock,
 * coins and moves. The fixture enters the town with a prepared player state, StartLevel opens a
 * level and waits until the board asks for a move, and each test then taps the bar and polls the
 * shared RunTimeData until a booster is armed. Locks, stock and coins are set before StartLevel,
 * because the bar is read once the level stands. The parameterised suite at the end puts one lock
 * back and plays the booster's lesson instead.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_buy_button.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"
#include "social/rate_us/rate_us_popup.h"
#include "support/game/refilled_level.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

// Upper limit for the board to ask for its first move.
constexpr double kLevelSeconds = 120;

/// A board of three colours that generators refill, with far more to collect than a few moves can.
const std::string kLevel = RefilledLevel("boosters", 20);

/// Every level is the same board, so that the levels on which the bar's boosters are taught can be played too.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "boosters"}, {"Number": 2, "Name": "boosters"}, {"Number": 3, "Name": "boosters"},
  {"Number": 4, "Name": "boosters"}, {"Number": 5, "Name": "boosters"}, {"Number": 6, "Name": "boosters"},
  {"Number": 7, "Name": "boosters"}, {"Number": 8, "Name": "boosters"}]})";

/// A level past every booster tutorial, played through the booster bar by touches.
class BoosterBar : public TownTest {
 public:
  // The catalogue and the level are added before EnterTown so that the town starts with them,
  // while the player data is changed only after it.
  BoosterBar() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/boosters.json", kLevel);
    EnterTown();
    // Rated already, so that the request to rate the game does not open over the levels that the tests set.
    contexts().playerData.SetIntValue(RateUsPopup::kRatedKey, 1);
    // The default level of the tests; BoosterTaught replaces it with the level of its lesson
    // before StartLevel.
    Contexts::SetMatch3Level(2);
    // The bar's three boosters have been taught, as they are by level 8.
    for (const char* id : {BoosterData::SLINGSHOT_BOOSTER, BoosterData::GLOVE_BOOSTER, BoosterData::ZIVAVER_BOOSTER}) {
      // Passing true opens the booster. Tests that need a locked one pass false afterwards.
      Inventory().ChangeLock(id, true, 0);
    }
    // Created after the loop, so that the saved tutorial data is taken from player data in which
    // the three boosters are already open.
    Extensions::Save(contexts().playerData.CreateBoosterTutorData(), Paths::BoosterTutorDataFilePath());
  }

  static BoosterData& Inventory() { return *contexts().playerData.boosterData().value; }
  static int Stock(const char* id) { return Inventory().GetInfo(id)->Amount.Data(); }
  // Hub and Session dereference unchecked, so they may be used only while a level is loaded.
  // IsWaitingForMove tests the same pointers for null because it is already polled while the level
  // starts.
  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  static SessionInfo& Session() { return *Hub().Current(); }
  // A requested booster stands in WannaApplyBooster until it runs as CurrentLogic. Both must be
  // empty, or the board would count as waiting while a booster is pending or armed.
  static bool IsWaitingForMove() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    SessionInfo* session = hub ? hub->Current() : nullptr;
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait &&
           !hub->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
  }

  void StartLevel() {
    Wait(1);
    // An open quest window is closed first, so that the tap on PlayLevel does not meet it.
    if (contexts().HasPopup("QuestWindow") && contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  static void ClickCell(Vec2i cell) { Hub().ControlAssistant->SimulateClick(cell); }
  // The booster's id is also the name of its node in the bar, so one constant serves the stock and
  // the button.
  static BoosterButton& Button(const char* id) {
    return Scenes().FindNode(std::string("Boosters/Bar/") + id)->Require<BoosterButton>();
  }
  // The design's movesCount goes down as moves are made, so an unchanged value means that no move
  // was spent.
  int Moves() const { return Session().Design().movesCount; }
};

// Arms the slingshot twice from a stock of 2: the cancelled run leaves 2, the run with a target
// leaves 1.
TEST_F(BoosterBar, TheSlingshotCostsOneBoosterAndNoMoveWhileACancelCostsNothing) {
  // Without stock the press would open the purchase popup instead of arming the booster.
  Inventory().GetInfo(BoosterData::SLINGSHOT_BOOSTER)->AddAmount(2);
  StartLevel();
  const int moves = Moves();

  TapNode("Boosters/Bar/SlingshotBooster");
  ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic() != nullptr; }, 5));
  EXPECT_TRUE(Scenes().FindNode("Gameplay/Confirm")) << "the confirm panel explains the booster";
  TapNode("Boosters/Cancel/Close");
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 5));
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), 2);
  EXPECT_EQ(Moves(), moves);
  EXPECT_FALSE(Scenes().FindNode("Gameplay/Confirm")) << "the panel hides on the cancel";
  EXPECT_TRUE(Scenes().FindNode("Boosters/Bar")) << "the bar is back";

  Wait(0.5);
  TapNode("Boosters/Bar/SlingshotBooster");
  ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic() != nullptr; }, 5));
  Wait(0.5);
  Slot& center = *Hub().SlotManager->GetSlot({3, 3});
  // Read before the click, so that a later date shows that the hit itself was registered.
  const int matchDate = Session().Rule().MatchDate;
  ClickCell(center.Position);
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 30));
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), 1);
  EXPECT_EQ(Moves(), moves);
  EXPECT_GT(Session().Rule().MatchDate, matchDate);
  // One use for two armings: the cancelled one is not counted. The key is "Slingshot", not the
  // booster's id.
  EXPECT_EQ(Hub().BoosterAssistant->boostersUsageOnLvlInfo.at("Slingshot"), 1);
}

// With 150 coins the pack at 270 is out of reach, while one piece at 100 can be paid and leaves
// 50.
TEST_F(BoosterBar, AnEmptySlotSellsOneOrAPackAndTooFewCoinsChangeNothing) {
  Contexts::SetCoins(150);
  StartLevel();
  TapNode("Boosters/Bar/GloveBooster");
  // The popup component sits on the parent of the frame that is awaited.
  BuyBoosterPopup& popup = AwaitNode("BuyBooster/Frame").Parent()->Require<BuyBoosterPopup>();
  EXPECT_EQ(popup.Price(), 100);
  EXPECT_EQ(popup.Amount(), 1);
  EXPECT_EQ(popup.MultiPrice(), 270);
  EXPECT_EQ(popup.MultiAmount(), 3);

  TapNode("BuyBooster/Frame/Body/Pack/Buy");
  EXPECT_EQ(Contexts::Coins(), 150);
  EXPECT_EQ(Stock(BoosterData::GLOVE_BOOSTER), 0);
  TapNode("Shop/Frame/Close") /* which opens for the coins that are missing */;
  Wait(1);
  EXPECT_TRUE(Scenes().FindNode("BuyBooster/Frame")) << "the popup stays";

  TapNode("BuyBooster/Frame/Body/Solo/Buy");
  EXPECT_EQ(Contexts::Coins(), 50);
  ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic() != nullptr; }, 5))
      << "the bought booster is armed at once";
  // The purchase brings the stock from 0 to 1. Arming spends nothing; the piece goes when the
  // booster acts.
  EXPECT_EQ(Stock(BoosterData::GLOVE_BOOSTER), 1);
  EXPECT_EQ(Session().Rule().Boosters.at(BoosterData::GLOVE_BOOSTER).summ, 100);
}

TEST_F(BoosterBar, ABoughtBoosterThatWasUsedStaysSpentAcrossARestart) {
  Contexts::SetCoins(150);
  StartLevel();
  TapNode("Boosters/Bar/SlingshotBooster");
  TapNode("BuyBooster/Frame/Body/Solo/Buy");
  ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic() != nullptr; }, 5));
  Wait(0.5);
  ClickCell({3, 3});
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 30));
  // Checked before the restart with fatal asserts: the comparison afterwards means something only
  // if the booster was really used and paid for.
  ASSERT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), 0);
  ASSERT_EQ(Contexts::Coins(), 50);

  Restart();
  EnterTown();
  EXPECT_EQ(Contexts::Coins(), 50);
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), 0) << "the used booster came back";
}

// Both boosters are locked and differ only in stock, 2 gloves against none of the other, so the
// badge can depend only on the stock.
TEST_F(BoosterBar, ALockedBoosterShowsItsStockAndOnlyNamesItsLevel) {
  Inventory().ChangeLock(BoosterData::GLOVE_BOOSTER, false, 0);
  Inventory().ChangeLock(BoosterData::ZIVAVER_BOOSTER, false, 0);
  Inventory().GetInfo(BoosterData::GLOVE_BOOSTER)->AddAmount(2);
  StartLevel();
  BoosterButton& glove = Button(BoosterData::GLOVE_BOOSTER);
  EXPECT_TRUE(glove.BoosterBuyButton->GetNode().IsActive()) << "a locked booster in stock keeps its badge";
  EXPECT_FALSE(Button(BoosterData::ZIVAVER_BOOSTER).BoosterBuyButton->GetNode().IsActive())
      << "one out of stock shows none";

  int clicked = 0;
  Object listening;
  // Counts the clicks that the button passes on. A press on a locked button must show the hint and
  // leave this at 0.
  glove.ClickedButton.Add(&listening, [&clicked] { ++clicked; });
  TapNode("Boosters/Bar/GloveBooster");
  Wait(0.6);
  EXPECT_TRUE(glove.hint->IsActive());
  // The same level at which the glove's lesson is played in the suite below.
  EXPECT_EQ(glove.hintText->text, "Opens at level 8");
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(Session().WannaApplyBooster, nullptr);
  EXPECT_FALSE(Hub().BoosterAssistant->CurrentLogic()) << "nothing is armed";
  EXPECT_EQ(Stock(BoosterData::GLOVE_BOOSTER), 2);
}

/// A booster's lesson: the finger points at its button, and its press opens only the cells that the lesson's finger
/// then shows.
struct TaughtBooster {
  const char* id;
  int level;
  // The cells that stay open during the lesson; every other slot must be blocked.
  std::vector<Vec2i> open;
};

class BoosterTaught : public BoosterBar, public testing::WithParamInterface<TaughtBooster> {};

TEST_P(BoosterTaught, ItsPressOpensOnlyTheCellsOfTheLesson) {
  const TaughtBooster& taught = GetParam();
  // Takes back the unlocking done by the fixture for this booster alone, so that its lesson is
  // still due when the level starts.
  Inventory().ChangeLock(taught.id, false, 0);
  Contexts::SetMatch3Level(taught.level);
  StartLevel();
  BoosterButton& button = Button(taught.id);
  ASSERT_TRUE(WaitFor([&button] { return button._tutorMode; }, 30)) << "the lesson never pointed at the button";
  TapNode(std::string("Boosters/Bar/") + taught.id);
  ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic() != nullptr; }, 5));
  EXPECT_TRUE(Hub().BoosterAssistant->tutorUsage);
  // Checks both directions: for the glove, (4, 2) and (4, 3) must be open and each other existing
  // slot blocked.
  for (const auto& [position, slot] : Hub().SlotManager->All) {
    if (!slot) continue;
    const bool open = std::ranges::find(taught.open, position) != taught.open.end();
    EXPECT_EQ(slot->IsBlockedByTutor, !open) << position.x << ", " << position.y;
  }
  const Node* cross = Scenes().FindNode("Boosters/Cancel/Close");
  ASSERT_TRUE(cross && cross->IsActive()) << "the cancel panel stands empty under its label";
  // The cross must be visible yet unusable, so finding the node alone is not enough.
  EXPECT_FALSE(cross->Require<UiButton>().IsUsable()) << "the lesson lets the booster be called off";
}

// The slingshot needs one target, the glove two neighbouring cells to swap.
INSTANTIATE_TEST_SUITE_P(Bar, BoosterTaught,
                         testing::Values(TaughtBooster{BoosterData::SLINGSHOT_BOOSTER, 4, {{4, 3}}},
                                         TaughtBooster{BoosterData::GLOVE_BOOSTER, 8, {{4, 2}, {4, 3}}}));

}  // namespace
}  // namespace ember
