/*
 * Checks that cupcakes lose layers to hits, keep colour and layers when a bomb takes their cell
 * for a while, and count for a goal once eaten. Most tests bake a cupcake on a bare three by three
 * grid, hit it or place a bomb, wait, and read back its layer, colour and animator state. Eaten
 * cupcakes go to a pool and are used again, so several tests look for state that leaks from one
 * use to the next. The last test plays a whole level with a real swap.
 */
#include "puzzle/features/blockers/cupcake.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/blockers/chains.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class Cupcakes : public BoardTest {
 public:
  Cupcakes() {
    // These templates must be listed before Initialize(). Tests that need more add them and call
    // it again.
    for (const char* name : {"puzzle/features/blockers/cupcake", "puzzle/features/bombs/simple_bomb",
                             "puzzle/features/bombs/simple_chip", "puzzle/effects/chip_burst"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    MakeGrid(3, 3);
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      if (line.kind == LogKind::Warning) warnings.push_back(line.text);
    });
  }

  std::vector<std::string> warnings;

  // Sets the cupcake up from a cell record as a level would, so layer counts out of range are
  // corrected here too.
  Cupcake& Baked(int x, int y, int layers, const char* color = "Blue") {
    Cupcake& cupcake = Place<Cupcake>(x, y);
    SlotContent info("Cupcake", SlotContent::Type::Chip);
    info[Cupcake::kLayerKey].SetInt(layers);
    info[SlotContent::kColorKey].ItemColor = ParseEnum<ItemColor>(color).value();
    cupcake.ApplyContentSettings(At(x, y), info);
    return cupcake;
  }
  // The animator state is named after the layers left, such as "Layer2".
  static std::string State(const Cupcake& cupcake) { return cupcake.EffectAnimator->CurrentState(); }

 private:
  Lifetime _listening;
};

struct HitCase {
  int layers;
  int hits;
  bool ignoreLayers;
  /// The cell hits a chip layer by layer, whatever it is told.
  bool throughTheCell;
  /// -1 once it is gone.
  int layersLeft;
};

class CupcakeHits : public Cupcakes, public testing::WithParamInterface<HitCase> {};

// Through the cell, a hit told to ignore layers still takes one: {3, 1, true, true} leaves 2. The
// same hit on the cupcake itself destroys it: {3, 1, true, false} leaves none.
TEST_P(CupcakeHits, LoseALayerAHitAndGoWithTheLast) {
  const HitCase& hit = GetParam();
  Cupcake& cupcake = Baked(1, 1, hit.layers);
  EXPECT_EQ(State(cupcake), "Layer" + std::to_string(hit.layers));
  for (int i = 0; i < hit.hits; ++i) {
    if (hit.throughTheCell) {
      At(1, 1).Hit(HitReason::Explosion, hit.ignoreLayers);
    } else {
      cupcake.Hit(HitReason::Explosion, hit.ignoreLayers);
    }
    // Lets each hit play out, so that the next is a hit of its own and the animator has followed.
    Wait(0.5);
  }
  // A cupcake that is gone may already be back in the pool, so only the cell is examined and not
  // the reference.
  if (hit.layersLeft < 0) {
    EXPECT_EQ(At(1, 1).Chip(), nullptr);
    return;
  }
  ASSERT_EQ(At(1, 1).Chip(), &cupcake) << "it stays in its cell";
  EXPECT_EQ(cupcake.Layer(), hit.layersLeft);
  EXPECT_EQ(State(cupcake), "Layer" + std::to_string(hit.layersLeft)) << "the look follows by its trigger";
  EXPECT_EQ(cupcake.Color(), ItemColor::Blue);
}

INSTANTIATE_TEST_SUITE_P(Table, CupcakeHits,
                         testing::Values(HitCase{3, 1, false, true, 2}, HitCase{3, 2, false, true, 1},
                                         HitCase{3, 3, false, true, -1}, HitCase{2, 1, false, false, 1},
                                         HitCase{3, 1, true, false, -1}, HitCase{3, 1, true, true, 2},
                                         HitCase{1, 1, false, true, -1}));

// Layers are held between 1 and 3, so 7 becomes 3 and 0 becomes 1. An unknown colour becomes red.
// Each of the three cupcakes accounts for one warning.
TEST_F(Cupcakes, GiveALevelThatAsksTooMuchTheNearestCountAndColourTheyShow) {
  EXPECT_EQ(Baked(0, 0, 7).Layer(), 3);
  EXPECT_EQ(Baked(1, 0, 0).Layer(), 1);
  Cupcake& odd = Place<Cupcake>(2, 0);
  // The record leaves the layer out on purpose, so that the colour is the only thing wrong with
  // it.
  SlotContent info("Cupcake", SlotContent::Type::Chip);
  info[SlotContent::kColorKey].ItemColor = static_cast<ItemColor>(40);
  odd.ApplyContentSettings(At(2, 0), info);
  EXPECT_EQ(odd.Color(), ItemColor::Red);
  EXPECT_EQ(warnings.size(), 3U);
}

TEST_F(Cupcakes, ComeBackFromThePoolAtTheirOwnSize) {
  Cupcake& cupcake = Baked(0, 0, 2);
  // Shrinks the animated node before the cupcake goes to the pool, a change that must not survive
  // until its next use.
  cupcake.EffectAnimator->GetNode().SetLocalScale(Vec3(0.3f));
  cupcake.Kill();
  Cupcake& again = Baked(0, 0, 3);
  // Without the same object coming back, the size check below would prove nothing about the pool.
  ASSERT_EQ(&again, &cupcake);
  EXPECT_EQ(again.EffectAnimator->GetNode().LocalScale(), Vec3(1));
  EXPECT_EQ(State(again), "Layer3");
}

/// Places bombs as the character boosters do.
class PlacingReaction final : public Reaction {
 public:
  using Reaction::Reaction;
  // The tests call CorrectlyPlaceBooster() directly, so these overrides only make the class
  // complete. React() ends at once and touches no slot.
  int GetPriority() const override { return 0; }
  Routine React(SlotManager& /*slots*/) override { co_return; }
  ReactionType GetReactionType() const override { return ReactionType::Move; }
};

TEST_F(Cupcakes, MakeWayForABoosterBombAndComeBackToTakeItsBlastOnce) {
  Baked(1, 1, 2, "Green");
  PlacingReaction reaction(*Hub().FieldAssistant);
  reaction.CorrectlyPlaceBooster(At(1, 1), *Catalogue().GetPrefab<SimpleBomb>("SimpleBomb"));
  Wait(1);
  // Looked up afresh, because the cupcake that returns need not be the object that was baked.
  auto* back = dynamic_cast<Cupcake*>(At(1, 1).Chip());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Layer(), 1) << "back with its two layers, less the one that the bomb's own blast takes";
  EXPECT_EQ(back->Color(), ItemColor::Green);
  EXPECT_EQ(State(*back), "Layer1");
}

TEST_F(Cupcakes, HeldUnderChainsComeBackWithTheirOwnLayersAfterABoosterBomb) {
  // Chains are not among the fixture's templates, so they are added and the catalogue is
  // initialized again before any is placed.
  for (const char* name : {"puzzle/features/blockers/chains", "puzzle/features/blockers/effects/chains_break"}) {
    Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
  }
  Catalogue().Initialize();
  // An eaten cupcake waits in the pool, with no layer left, for the next one that is made.
  Baked(0, 0, 1);
  // Baked before the other one is eaten. The other way round, this cupcake would take the eaten
  // one out of the pool and leave it empty for the bomb.
  Baked(1, 1, 2, "Yellow");
  At(0, 0).Hit(HitReason::Explosion, false);
  Wait(0.5);
  Chains& chains = Place<Chains>(1, 1);
  SlotContent info("Chains", SlotContent::Type::Block);
  info[HoldingBlock::kLayerKey].SetInt(2);
  chains.ApplyContentSettings(At(1, 1), info);
  PlacingReaction reaction(*Hub().FieldAssistant);
  reaction.CorrectlyPlaceBooster(At(1, 1), *Catalogue().GetPrefab<SimpleBomb>("SimpleBomb"));
  Wait(1);
  auto* back = dynamic_cast<Cupcake*>(At(1, 1).Chip());
  ASSERT_NE(back, nullptr);
  // A cupcake restored from the pool without its settings would show up here with no layers or in
  // blue, the colour of the eaten one.
  EXPECT_EQ(back->Layer(), 2) << "the chains above it take the bomb's own blast";
  EXPECT_EQ(back->Color(), ItemColor::Yellow);
  EXPECT_EQ(At(1, 1).Block.Get(), &chains);
  // The blast takes one of the two layers of the chains, which shield the cupcake below.
  EXPECT_EQ(chains.Layer(), 1);
}

TEST_F(Cupcakes, KeepTheirLayersAndColourUnderABombThatAnAirplaneBrings) {
  Catalogue().AllItems.push_back({TemplateRef<>("puzzle/features/bombs/airplane"), ""});
  Catalogue().Initialize();
  Baked(1, 1, 3, "Yellow");
  // Off the board, where the blast does not set it off.
  Airplane& airplane = Emit<Airplane>();
  // GetPrefab() hands out a pointer to const while EmitBomb() wants a reference to a plain node,
  // hence the cast.
  Node& bomb = *const_cast<Node*>(Catalogue().GetPrefab("SimpleBomb"));
  // EmitBomb() is a routine, so it needs an owner to run it and the wait that follows to finish.
  airplane.StartRoutine(airplane.EmitBomb(Ref<Slot>(&At(1, 1)), Ref<Node>(&bomb)));
  Wait(1);
  auto* back = dynamic_cast<Cupcake*>(At(1, 1).Chip());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Color(), ItemColor::Yellow);
  EXPECT_EQ(back->Layer(), 2) << "three layers, less the one of the bomb's own blast";
  EXPECT_EQ(State(*back), "Layer2");
}

class CupcakesInPlay : public SmallBoardScene {
 public:
  // Inside this fixture the function's name hides the class of the same name, which is why the
  // test below writes ::ember::Cupcake.
  static std::string Cupcake(const std::string& color, int layers) {
    return ContentJson("Cupcake", "", ColorJson(color) + ", " + NumberJson("layer", static_cast<float>(layers)));
  }
};

TEST_F(CupcakesInPlay, JoinTheMatchesOfTheirColourAndCountForTheGoalWhenEaten) {
  // The bottom row starts r, red cupcake, g, r. Swapping (2, 0) with (3, 0) lines up three reds
  // from (0, 0) with the cupcake in the middle. The second goal, with its 500, is there to keep
  // the level going after the cupcake goal is met.
  Start(SmallBoardLevel(
      {"gyrbgyrb", "rbgyrbgy", "gyrbgyrb", "rbgyrbgy", "rCgrbgyb"}, fmt::format(R"("C": [{}])", Cupcake("Red", 2)),
      {.goals = R"([{"prefab": "puzzle/features/goals/cupcake_goal", "parameters": [{"name": "count", "Float": 1}]},
                      {"prefab": "puzzle/features/goals/color_collection_goal",
                       "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}])"}));
  // The cupcake goal comes first in the level's list, so it is the front one here.
  auto* goal = dynamic_cast<CollectionGoal*>(RunTimeData::SharedInstance()->Current()->Goals().front().Get());
  ASSERT_NE(goal, nullptr);
  SwapAndSettle({2, 0}, Side::Right);
  auto* cupcake = dynamic_cast<::ember::Cupcake*>(At(1, 0).Chip());
  ASSERT_NE(cupcake, nullptr) << "a bitten cupcake stays";
  EXPECT_EQ(cupcake->Layer(), 1);
  // A bite takes 2 layers to 1 but leaves the goal as it was. Only the cupcake's end lowers it.
  EXPECT_EQ(goal->Count(), 1);
  EXPECT_EQ(At(0, 0).Chip()->GetNode().name, "SimpleChip") << "the plain chips of the match went";

  cupcake->Hit(HitReason::Explosion, false);
  Settle();
  Wait(2);
  // Searches the whole registry, because after the board has settled another chip may stand in (1,
  // 0).
  EXPECT_TRUE(Registry().GetAll<::ember::Cupcake>().empty());
  EXPECT_EQ(goal->Count(), 0);
  EXPECT_TRUE(goal->IsComplete());
}

}  // namespace
}  // namespace ember
