/*
 * Checks how a smart target selector values the cells of a one-row grid and picks among them.
 * Chips are given table names through their nodes, and tests then ask for one content's worth, one
 * target or several. GetTarget marks the cell it returns, and that mark is the state successive
 * calls share: a marked cell is passed over until the mark is cleared.
 */
#include "puzzle/features/bombs/smart_target_selector.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

class SmartTargets : public BoardTest {
 public:
  SmartTargets() : selector(Node::Create("Selector").Add<SmartTargetSelector>()) { M3Random::Init(7); }

  /// A chip that the valuation table knows by `name`.
  TestChip& Named(int x, const char* name, int layer = 1) {
    TestChip& chip = Place<TestChip>(x, 0);
    // The name on the node decides the kind, so one TestChip type can stand for chains, crates or
    // a name the table lacks.
    chip.GetNode().name = name;
    chip.layer = layer;
    return chip;
  }

  SmartTargetSelector& selector;
};

TEST_F(SmartTargets, ContentIsWorthItsKindAndTenForEachLayerBeyondTheLast) {
  MakeGrid(4, 1);
  struct Case {
    const char* name;
    int layer;
    int worth;
  };
  // Worth is the kind's value plus 10 × (layer − 1): Chains give 40 + 10, and a name outside the
  // table gives 0 + 20 at three layers.
  const Case cases[] = {{"Chains", 2, 50}, {"CrateBlock", 1, 40}, {"SimpleChip", 1, 10}, {"Unknown", 3, 20}};
  for (int x = 0; x < 4; ++x) {
    const Case& c = cases[x];
    EXPECT_EQ(selector.ContentValue({x, 0}, Named(x, c.name, c.layer)), c.worth) << c.name;
  }
}

TEST_F(SmartTargets, TheScoredChoicePassesOverItsOwnCellCoversAndMarksAndTheQuickOneDoesNot) {
  MakeGrid(4, 1);
  Named(0, "Chains", 2);  // the best, but the flight starts here
  Named(1, "StoneChip");
  Place<TestCover>(1, 0);
  Named(2, "SimpleChip");
  Named(3, "CrateBlock");
  At(3, 0).IsSelectedAsSmartTarget = true;  // another flight's

  Slot* scored = selector.GetTarget(&At(0, 0), false);
  // Cell 0 is the start, cell 1 is covered and cell 3 is marked, so the cheap SimpleChip wins.
  ASSERT_EQ(scored, &At(2, 0));
  EXPECT_TRUE(scored->IsSelectedAsSmartTarget);
  EXPECT_EQ(selector.GetTarget(&At(0, 0), false), nullptr) << "nothing left but covered and marked cells";

  // The quick choice takes the own cell too; once that is marked, nothing is left.
  EXPECT_EQ(selector.GetTarget(&At(0, 0), true), &At(0, 0));
  EXPECT_EQ(selector.GetTarget(&At(0, 0), true), nullptr);
  At(3, 0).IsSelectedAsSmartTarget = false;
  EXPECT_EQ(selector.GetTarget(nullptr, false), &At(3, 0)) << "a cleared mark makes the cell eligible again";
}

TEST_F(SmartTargets, SeveralInstancesGetDifferentCellsAndStopWhenNoneIsLeft) {
  MakeGrid(3, 1);
  for (int x = 0; x < 3; ++x) Named(x, "SimpleChip");
  // Five are asked for but the grid has three cells, so the list comes back shorter and without
  // duplicates.
  const std::vector<Ref<Slot>> targets = selector.GetTargetsForMultipleInstances(&At(0, 0), 5);
  ASSERT_EQ(targets.size(), 3U) << "the scored pick, then random ones that may take the own cell";
  EXPECT_NE(targets[0].Get(), &At(0, 0));
  EXPECT_NE(targets[0], targets[1]);
  EXPECT_NE(targets[1], targets[2]);
  EXPECT_NE(targets[0], targets[2]);
}

TEST_F(SmartTargets, BothEndsOfATeleportAreWorthAHit) {
  MakeGrid(3, 1);
  Catalogue().AllItems.push_back({TemplateRef<>("puzzle/features/mechanics/teleport"), ""});
  Catalogue().Initialize();
  Teleport& teleport = *Catalogue().Emit<Teleport>("Teleport");
  teleport.Setup(At(0, 0), {1, 1});
  teleport.target_postion = {2, 0};
  EXPECT_EQ(selector.TeleportsValue({0, 0}), 20);
  EXPECT_EQ(selector.TeleportsValue({1, 0}), 0);
  EXPECT_EQ(selector.TeleportsValue({2, 0}), 20);
}

}  // namespace
}  // namespace ember
