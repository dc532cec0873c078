/*
 * Tests the tap selection on its own, by calling it directly on small boards and recording each
 * tap event it raises as a pair of cells, pressed then previously selected. Nothing here waits for
 * game time, so each call shows its effect at once.
 */
#include "puzzle/board/project.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/tap_on_bomb_behaviour.h"
#include "puzzle/rules/matching/test_board.h"

namespace ember {
namespace {

/// Gives the selection a rule to belong to; the rule's other half is not used here.
class TapOnBombTest : public MatchBoardTest {
 public:
  // The rule must be bound before taps is built from it, which the order of the members ensures.
  TapOnBombTest() : rule(Node::Create("Rule").Add<MatchThreeSwapRule>()), taps(rule) {
    Project::OnTap->Add(&_listening, [this](Slot* pressed, Slot* selected) {
      heard.emplace_back(pressed ? pressed->Position : kNone, selected ? selected->Position : kNone);
    });
  }

  // Stands for a null slot in the record; built boards start at (0, 0), so no real cell equals it.
  static constexpr Vec2i kNone{-1, -1};

  MatchThreeSwapRule& rule;
  TapOnBombBehaviour taps;
  std::vector<std::pair<Vec2i, Vec2i>> heard;

 private:
  Object _listening;
};

TEST_F(TapOnBombTest, AFirstTapSelectsABombAndAnyOtherCellMovesOrDropsTheSelection) {
  Build({"bbR"});
  taps.UpdateSelection(At({0, 0}));
  taps.UpdateSelection(At({1, 0}));
  // The plain chip still reports the bomb at (1, 0) as selected, but leaves nothing selected for
  // the tap after it.
  taps.UpdateSelection(At({2, 0}));
  // A tap that lands on no cell is ordinary play: it only clears the selection.
  taps.UpdateSelection(At({0, 0}));
  taps.UpdateSelection(nullptr);
  EXPECT_THAT(heard, testing::ElementsAre(std::pair{Vec2i{0, 0}, kNone}, std::pair{Vec2i{1, 0}, Vec2i{0, 0}},
                                          std::pair{Vec2i{2, 0}, Vec2i{1, 0}}, std::pair{Vec2i{0, 0}, kNone},
                                          std::pair{kNone, Vec2i{0, 0}}));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TapOnBombTest, ABoosterOrADialogueOnSeveralCellsTakesTheSelectionAway) {
  Build({"b"});
  taps.UpdateSelection(At({0, 0}));
  Project::OnBoosterActivated->Raise();
  taps.UpdateSelection(At({0, 0}));
  // Had the selection survived the booster, the second half would be (0, 0).
  EXPECT_EQ(heard.back(), (std::pair{Vec2i{0, 0}, kNone}));

  taps.DialogueSlotsEngageHandler(2);
  taps.UpdateSelection(At({0, 0}));
  EXPECT_EQ(heard.size(), 2U) << "no tap is heard while the dialogue holds the cells";
  // One cell does not hold the taps back, so the next one is heard again.
  taps.DialogueSlotsEngageHandler(1);
  taps.UpdateSelection(At({0, 0}));
  EXPECT_EQ(heard.size(), 3U);
}

}  // namespace
}  // namespace ember
