/*
 * Checks that putting the town's figures to sleep switches their animators off without losing
 * their flags, and that waking them switches on just those that the sleep itself had switched off.
 */
#include "town/characters/sleeping_figures.h"

#include "engine/animation/clips/state_animator.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_test.h"

namespace ember {
namespace {

class SleepingFiguresTest : public CharactersTest {
 protected:
  StateAnimator& AnimatorOf(const CharactersEntity& character) { return *ViewOf(character).Animator; }
};

TEST_F(SleepingFiguresTest, AFigureRestsWithItsFlagsWhileTheTownSleepsAndOnlyTheRestedOnesWake) {
  StateAnimator& sitting = AnimatorOf(*nessa);
  sitting.SetFlag("sit", true);
  StateAnimator& hidden = AnimatorOf(Spawn("tibbs", {3, 3, 0}));
  // Off before the sleep begins, so Wake has to tell it from a figure that the sleep switched off.
  hidden.SetEnabled(false);

  SleepingFigures::PutToSleep(contexts().characters);
  EXPECT_FALSE(sitting.IsEnabled());
  EXPECT_TRUE(sitting.IsFlagSet("sit")) << "a resting figure keeps its state";
  EXPECT_FALSE(sitting.keepsState) << "it kept it for this rest only";
  Frame(3);

  SleepingFigures::Wake();
  EXPECT_TRUE(sitting.IsEnabled());
  EXPECT_TRUE(sitting.IsFlagSet("sit"));
  EXPECT_FALSE(hidden.IsEnabled()) << "a figure that was off before the town slept stays off";

  // Were the earlier sleep still remembered after the first Wake, this second one would switch the
  // animator on again.
  sitting.SetEnabled(false);
  SleepingFigures::Wake();
  EXPECT_FALSE(sitting.IsEnabled()) << "a wake without a sleep enables nothing";
}

}  // namespace
}  // namespace ember
