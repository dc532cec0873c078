/*
 * Checks the goal counters and the move counter on a small display built for the test, from the
 * numbers given to them through to label text, mark pictures and animated scale. The two goal
 * counters extend the same prefab and differ in `onField`, which turns the amount left into the
 * amount collected. The move counter is checked tick by tick, because a new amount reaches its
 * label only on a tick while it is active.
 */
#include <gtest/gtest.h>

#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/ui/hud/move_counter_ui.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/hud/target_win_elements.h"
#include "support/game/popup_test.h"

namespace ember {
namespace {

class Counters : public PopupTest {
 public:
  Counters() {
    StartInterface(R"([
        {"name": "Head", "extends": "puzzle/hud/target_counter"},
        {"name": "Field", "extends": "puzzle/hud/target_counter", "position": [300, 0],
         "behaviours": {"TargetCounter": {"onField": true}}},
        {"name": "Moves", "behaviours": {"MoveCounterUI": {"Counter": "Count", "AddMovesFXTemplate": "Plus"}},
         "children": [{"name": "Count", "extends": "kit/heading"},
                      {"name": "Plus", "extends": "kit/heading", "active": false, "behaviours": {"CanvasGroup": {}}}]}])");
    Tick();
  }

  TargetCounter& head() const { return Ui("Hud/Head").Require<TargetCounter>(); }
  TargetCounter& field() const { return Ui("Hud/Field").Require<TargetCounter>(); }
  std::string LoseText(const TargetCounter& counter) const { return counter.LoseCounter_Counter->text; }
  std::string Mark(const TargetCounter& counter) const {
    return std::string(counter.LoseCounter_CheckMark->sprite.Name());
  }
};

TEST_F(Counters, EachLookShowsWhatIsLeftOrWhatWasCollected) {
  // The first number is what is left: 7 of 10 means 3 collected. The head shows the 7, while the
  // field look and the lose look show 3/10.
  head().ShowValue(7, 10);
  field().ShowValue(7, 10);
  EXPECT_EQ(head().WinElements().Counter().text, "7");
  EXPECT_EQ(field().WinElements().Counter().text, "3/10");
  EXPECT_EQ(LoseText(head()), "<color=red>3/10</color>");
  EXPECT_EQ(Mark(head()), "kit/icon_cross") << "untouched without a completion value";
  EXPECT_FALSE(Ui("Hud/Field/Default").IsActiveSelf());

  head().ShowValue(0, 10, true);
  EXPECT_EQ(LoseText(head()), "<color=#0EB705>10/10</color>");
  EXPECT_EQ(Mark(head()), "kit/icon_check");
  head().SetCompleted(true);
  EXPECT_TRUE(head().IsCompleted());
  EXPECT_FALSE(Ui("Hud/Head/Default/Count").IsActiveSelf());

  // Here the first number is shown as it is, so 3 gives 3/10 where `ShowValue` would give 7/10.
  // The colour covers only the collected part.
  head().ShowDoubleValue(3, 10, false);
  EXPECT_EQ(LoseText(head()), "<color=red>3</color>/10");
  EXPECT_EQ(Mark(head()), "kit/icon_cross");
  head().ChangeCounterMode();
  EXPECT_TRUE(Ui("Hud/Head/Lose").IsActive());
  EXPECT_FALSE(Ui("Hud/Head/Default").IsActive());
}

TEST_F(Counters, RequestsDuringABounceGiveOneBounce) {
  Node& picture = head().ImageOfTarget->GetNode();
  head().PlayBounceEffect();
  Wait(0.1);
  head().PlayBounceEffect();
  EXPECT_GT(picture.LocalScale().x, 1.1f);
  // This is 0.25 seconds after the first request and 0.15 after the second. The scale is back at 1
  // only if the second request neither restarted the bounce nor queued another.
  Wait(0.15);
  EXPECT_EQ(picture.LocalScale(), Vec3(1)) << "a second bounce would still be running";
  // A request made after the bounce has ended must start a new one, so the ignored request may not
  // leave the picture blocked.
  head().PlayBounceEffect();
  Wait(0.08);
  EXPECT_NEAR(picture.LocalScale().x, 1.15f, 0.01f);
}

TEST_F(Counters, TheMovesShowOnceTheCounterIsVisibleAndAddedMovesFlyAway) {
  MoveCounterUI& moves = Ui("Hud/Moves").Require<MoveCounterUI>();
  moves.SetAmount(12, false);
  Tick();
  EXPECT_EQ(moves.Counter->text, "12");

  // Zero empties the label instead of writing "0", and does so without waiting for a tick.
  moves.SetAmount(0, true);
  EXPECT_EQ(moves.Counter->text, "");
  Ui("Hud/Moves").SetActive(false);
  // The amount given to an inactive counter is kept. Neither the tick while it is off nor
  // switching it on writes it, only the first tick after that.
  moves.SetAmount(5, false);
  Tick();
  Ui("Hud/Moves").SetActive(true);
  EXPECT_EQ(moves.Counter->text, "");
  Tick();
  EXPECT_EQ(moves.Counter->text, "5");

  moves.MovesFX(5);
  Wait(0.05);
  // `Count` and the `Plus` template are the two standing children, so the third, at index 2, is
  // the flying label made for this call.
  ASSERT_EQ(Ui("Hud/Moves").ChildCount(), 3);
  EXPECT_EQ(Ui("Hud/Moves").Child(2).Require<UiText>().text, "+5");
  Wait(1);
  EXPECT_EQ(Ui("Hud/Moves").ChildCount(), 2) << "the label goes once it has faded";
  EXPECT_EQ(moves.Counter->GetNode().LocalScale(), Vec3(1));

  moves.MovesFX(-15);
  Wait(0.05);
  ASSERT_EQ(Ui("Hud/Moves").ChildCount(), 3);
  EXPECT_EQ(Ui("Hud/Moves").Child(2).Require<UiText>().text, "-15") << "a cut budget shows no plus";
}

}  // namespace
}  // namespace ember
