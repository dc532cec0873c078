/*
 * Plays timed item clicks into Cheats and checks whether the hidden window ends up active. Each
 * case lists its clicks with the pause before each, and one parameterised test replays them on a
 * small scene built from text. The item ids come from Cheats::Sequence, so the cases follow a
 * change of the sequence.
 */
#include "debug/town/cheats.h"

#include <vector>

#include "support/game/game_test.h"

namespace ember {
namespace {

struct Click {
  int itemId;
  /// Seconds after the click before it.
  double after;
};

struct SequenceCase {
  const char* name;
  std::vector<Click> clicks;
  bool opens;
};

class HiddenSequence : public GameTest, public testing::WithParamInterface<SequenceCase> {};

constexpr int kFirst = Cheats::Sequence[0];
constexpr int kSecond = Cheats::Sequence[1];
constexpr int kThird = Cheats::Sequence[2];
constexpr int kFourth = Cheats::Sequence[3];
constexpr int kStranger = 1;
// If the stranger matched a step, the wrong-item cases would click a right item and prove nothing.
static_assert(kStranger != kFirst && kStranger != kSecond && kStranger != kThird && kStranger != kFourth);

TEST_P(HiddenSequence, OpensTheWindowOnlyForTheItemsInOrderAndInTime) {
  // The window starts inactive, so finding it active at the end can be credited to the clicks.
  Scene& scene = LoadSceneText(R"({"nodes": [{"name": "CheatMenuUI", "behaviours": {"Cheats": {"cheatsWnd": "Window"}},
                                             "children": [{"name": "Window", "active": false}]}]})");
  Cheats& cheats = scene.Find("CheatMenuUI")->Require<Cheats>();
  Wait(0.1);
  for (const Click& click : GetParam().clicks) {
    // The pause comes before the click, so a value in the table is the gap to the click before it.
    Wait(click.after);
    cheats.NextItem(click.itemId);
  }
  EXPECT_EQ(scene.Find("CheatMenuUI/Window")->IsActiveSelf(), GetParam().opens);
}

// The time limit holds for the gap between clicks, not for the whole sequence: InOrder takes 0 + 1
// + 1.3 + 1 = 3.3 s and still opens, while the single gap of 1.5 s in TooLate fails. In
// AfterAPause the gap of 2 s drops the first attempt, so the next first item counts as a new
// start.
INSTANTIATE_TEST_SUITE_P(
    Cheats, HiddenSequence,
    testing::Values(
        SequenceCase{"InOrder", {{kFirst, 0}, {kSecond, 1}, {kThird, 1.3}, {kFourth, 1}}, true},
        // The sequence has started again at 1.4 s, and the fourth item is no first step.
        SequenceCase{"TooLate", {{kFirst, 0}, {kSecond, 1}, {kThird, 1}, {kFourth, 1.5}}, false},
        SequenceCase{"WrongItemInTheMiddle",
                     {{kFirst, 0}, {kSecond, 0.2}, {kStranger, 0.2}, {kThird, 0.2}, {kFourth, 0.2}},
                     false},
        SequenceCase{"AgainAfterAWrongItem",
                     {{kFirst, 0}, {kStranger, 0.2}, {kFirst, 0.2}, {kSecond, 0.2}, {kThird, 0.2}, {kFourth, 0.2}},
                     true},
        // A wrong item only ends a sequence: the first item clicked twice does not start one.
        SequenceCase{"WrongItemIsNoFirstStep",
                     {{kFirst, 0}, {kFirst, 0.2}, {kSecond, 0.2}, {kThird, 0.2}, {kFourth, 0.2}},
                     false},
        SequenceCase{"AfterAPause",
                     {{kFirst, 0}, {kSecond, 0.5}, {kFirst, 2}, {kSecond, 0.5}, {kThird, 0.5}, {kFourth, 0.5}},
                     true}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ember
