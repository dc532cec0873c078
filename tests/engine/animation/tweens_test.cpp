/*
 * Plays tweens on one node tick by tick and compares its position, scale and angle with values
 * worked out by hand. Slide makes a linear move along x, and Note appends a mark to a shared
 * string, so the final string shows which callbacks ran and in what order. By the numbers used
 * here a tick is 1/60 s, so 0.1 s takes 6 ticks. Starting a tween moves nothing by itself, so a
 * test ticks, or calls Complete, before it looks at the node.
 */
#include "engine/animation/tweens/tweens.h"

#include "engine/core/error.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TweensTest : public EngineTest {
 protected:
  Tween Slide(float to, TweenPace pace) { return Tweens::MoveLocal(node, TweenAxis::X, to, pace).Eased(Ease::Linear); }
  float X() const { return node.LocalPosition().x; }
  Tween::Callback Note(char mark) {
    return [this, mark] { notes += mark; };
  }

  Node& node = Node::Create("Node");
  Lifetime owner;
  std::string notes;
};

TEST_F(TweensTest, TakesTheSameTicksWhateverPhaseStartsIt) {
  for (const TickPhase phase : {TickPhase::Update, TickPhase::Tweens, TickPhase::LateUpdate}) {
    // Dies at the end of each pass, so that the listener of one phase is silent while the next
    // phase is tried.
    const Lifetime listening;
    const std::int64_t start = GameTime::Frame() + 1;
    std::int64_t end = 0;
    GameTime::During(phase).Add(&listening, [&] {
      // The tween is made during frame start, and 0.05 s is 3 ticks, so it has to end at start + 3
      // from whichever phase it was made in.
      if (GameTime::Frame() == start) Slide(1, 0.05f).WhenDone(&owner, [&] { end = GameTime::Frame(); });
    });
    Tick(6);
    EXPECT_EQ(end - start, 3);
  }
}

TEST_F(TweensTest, WhatTakesNoTimeCompletesInTheNextTick) {
  Slide(4, 0).WhenDone(&owner, Note('t'));
  const Tween empty = TweenSequence(owner).WhenDone(&owner, Note('s'));
  EXPECT_TRUE(empty.IsPlaying());
  EXPECT_EQ(X(), 0);
  Tick();
  EXPECT_EQ(X(), 4);
  EXPECT_EQ(notes, "ts");
  EXPECT_FALSE(empty.IsAlive());
}

TEST_F(TweensTest, ReadsItsStartAfterTheDelayAndLoops) {
  Slide(8, 0.2f).Delayed(0.1f).Looped(2, Looping::Yoyo).WhenDone(&owner, Note('d'));
  Tick(5);
  // The delay is 6 ticks, so after 5 the start is not read yet and the move runs from 4 to 8. At
  // tick 9, 3 of the 12 ticks of the first pass are over: 4 + 4 * 3 / 12 = 5. The pass back gives
  // 7 at tick 21 and 4 at tick 30.
  node.SetLocalPosition({4, 0, 0});
  for (const auto& [ticks, x] : {std::pair{4, 5}, {9, 8}, {3, 7}, {9, 4}}) {
    EXPECT_EQ(notes, "");
    Tick(ticks);
    EXPECT_NEAR(X(), x, 1e-3);
  }
  EXPECT_EQ(notes, "d");

  // Starts at the 4 left by the move above. 62 ticks are ten passes of 6 and 2 ticks more: 4 + 6 *
  // 2 / 6 = 6.
  Slide(10, 0.1f).Endless();
  Tick(62);
  EXPECT_NEAR(X(), 6, 1e-3);
}

TEST_F(TweensTest, OutlivesDeactivationAndDiesQuietlyWithItsTarget) {
  const Tween tween = Slide(60, 1).WhenDone(&owner, Note('d')).WhenGone(&owner, Note('g'));
  node.SetActive(false);
  Tick(30);
  EXPECT_NEAR(X(), 30, 1e-3);
  // The death of the target ends the tween without WhenDone or WhenGone, and later calls on the
  // handle do nothing instead of throwing.
  node.Destroy();
  Tick();
  EXPECT_FALSE(tween.IsPlaying());
  tween.Complete();
  Tick(60);
  tween.Delayed(1).Restart();
  EXPECT_FALSE(tween.IsAlive());
  EXPECT_EQ(notes, "");
}

TEST_F(TweensTest, IsKilledAndCompletedByTarget) {
  Slide(60, 1).WhenDone(&owner, Note('d')).WhenGone(&owner, Note('g'));
  const Tween other = Tweens::After(&owner, 5, Note('a'));
  Tick(10);
  EXPECT_TRUE(Tweens::IsTweening(node));
  // Kill leaves the node where it is and runs WhenGone but not WhenDone. The timer in other does
  // not belong to the node, so killing or completing by node passes it by.
  Tweens::Kill(node);
  Tick(10);
  EXPECT_NEAR(X(), 10, 1e-3);
  EXPECT_FALSE(Tweens::IsTweening(node));

  Slide(3, PerSecond{1}).Delayed(1).WhenDone(&owner, Note('D'));
  // Completing skips the delay as well: the node is at 3 at once, without a tick.
  Tweens::Complete(node);
  EXPECT_EQ(X(), 3);
  EXPECT_TRUE(other.IsPlaying());
  Tweens::KillAll();
  EXPECT_FALSE(other.IsPlaying());
  EXPECT_EQ(notes, "gD");
}

TEST_F(TweensTest, AFailingOrOrphanedCallbackHarmsNobody) {
  {
    const Lifetime gone;
    Slide(1, 0).WhenDone(&gone, Note('x'));
  }
  Slide(1, 0).WhenDone(&owner, [] { throw EngineError("in a callback"); }).WhenDone(&owner, Note('a'));
  // It would last 60 ticks, yet three ticks report one error, because a throwing setter ends its
  // tween.
  Tweens::Between(owner, 0.0f, 1.0f, 1, [](float) { throw EngineError("in a setter"); });
  Tweens::After(&owner, 0, Note('b'));
  Tick(3);
  EXPECT_EQ(notes, "ab");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("in a callback"), HasSubstr("in a setter")));
}

TEST_F(TweensTest, OnlyUnscaledTweensMoveInFrozenTime) {
  GameTime::SetScale(0);
  Slide(1, 0.1f);
  Tweens::Scale(node, 2, 0.1f).Unscaled();
  Tick(10);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(node.LocalScale().x, 2);
}

TEST_F(TweensTest, SequencePlacesItsParts) {
  const TweenSequence sequence(owner);
  // In ticks: the slide runs from 6 to 12, the joined scaling from 6 to 18, the call comes at 18,
  // the slide back runs from 18 to 24, and the inserted timer fires at 3. Hence x is 3 at tick 9
  // and 6 - 5 = 1 at tick 23, and mark 4 needs tick 24.
  sequence.AppendPause(0.1f).Append(Slide(6, 0.1f).WhenDone(&owner, Note('1')));
  sequence.Join(Tweens::Scale(node, 2, 0.2f).WhenDone(&owner, Note('2'))).AppendCall(&owner, Note('3'));
  sequence.Append(Slide(0, 0.1f)).Insert(0.05f, Tweens::After(&owner, 0, Note('0'))).WhenDone(&owner, Note('4'));
  EXPECT_THROW(sequence.Append(sequence), EngineError);
  EXPECT_THROW(sequence.Append(Tweens::After(&owner, 9, Note('x')).Endless()), EngineError);
  Tick(9);
  EXPECT_NEAR(X(), 3, 1e-3);
  Tick(8);
  EXPECT_EQ(notes, "01");
  Tick(6);
  EXPECT_NEAR(X(), 1, 1e-3);
  EXPECT_EQ(notes, "0123");
  Tick();
  EXPECT_EQ(notes, "01234");
}

TEST_F(TweensTest, KeptSequencePlaysBackwardsWithoutCallbacks) {
  const TweenSequence sequence(owner);
  sequence.Append(Slide(6, 0.1f)).AppendCall(&owner, Note('c')).Append(Slide(18, 0.1f));
  // Without Kept the sequence could not be relied on after its end, and here it is played again
  // from there.
  sequence.Kept().WhenDone(&owner, Note('d'));
  Tick(20);
  EXPECT_FALSE(sequence.IsPlaying());
  sequence.PlayBackwards();
  // Three ticks back from the end undo half of the second slide: 18 - 12 / 2 = 12. Nine more undo
  // the rest, and neither c nor d is noted again.
  Tick(3);
  EXPECT_NEAR(X(), 12, 1e-3);
  Tick(9);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(sequence.IsPlaying());
  EXPECT_TRUE(sequence.IsAlive());
  EXPECT_EQ(notes, "cd");
}

TEST_F(TweensTest, SequenceIsRestartedAndKilledFromInside) {
  const TweenSequence sequence(owner);
  sequence.Append(Slide(6, 0.1f)).Append(Slide(9, 0.1f).WhenDone(&owner, [&] {
    notes += 'r';
    // The first two marks restart the sequence and the third kills it. Both happen before the call
    // appended behind this slide, so x is never noted. The first restart comes at tick 12, and two
    // ticks later x is 6 * 2 / 6 = 2.
    notes.size() < 3 ? sequence.Restart() : sequence.Kill();
  }));
  sequence.AppendCall(&owner, Note('x'));
  Tick(14);
  EXPECT_NEAR(X(), 2, 1e-3);
  Tick(60);
  EXPECT_EQ(notes, "rrr");
  EXPECT_FALSE(Tweens::IsTweening(node));
}

TEST_F(TweensTest, LoopedSequenceCallsInEveryLoopEvenWhenCompletedAtOnce) {
  TweenSequence(owner).Append(Slide(1, 0.1f)).AppendCall(&owner, Note('c')).Looped(3).Complete();
  EXPECT_EQ(notes, "ccc");
}

TEST_F(TweensTest, FliesThroughItsPointsAtAnEvenSpeed) {
  const Vec3 middle(1, 3, 0);
  const Vec3 end(9.1f, 0.3f, 0);
  const Tween flight = Tweens::MoveAlong(node, {{0, 0, 0}, middle, end}, PerSecond{6}, {.noseAngle = 90});
  flight.Eased(Ease::Linear);
  float nearest = 1;
  for (int tick = 0; tick < 110; ++tick) {
    const Vec3 before = node.Position();
    Tick();
    // 6 units a second are 0.1 a tick. With steps of that length some position lies within about
    // 0.05 of each point passed, which is where the bound of 0.06 below comes from.
    EXPECT_NEAR(glm::distance(before, node.Position()), 0.1, 0.02);
    nearest = std::min(nearest, glm::distance(middle, node.Position()));
  }
  EXPECT_LT(nearest, 0.06);
  Tick(15);
  EXPECT_EQ(node.Position(), end);
  // The last stretch leads from the middle to the end by (8.1, -2.7), a heading of about -18
  // degrees. Less the nose angle of 90 that is -108, or 252 when counted from 0 to 360.
  EXPECT_NEAR(node.LocalAngle(), 250, 5);

  // A path without length takes no time at any speed, so it must complete in the next tick and not
  // divide by zero.
  Tweens::MoveAlong(node, {end, end}, PerSecond{1}).WhenDone(&owner, Note('d'));
  Tick();
  EXPECT_EQ(notes, "d");
}

TEST_F(TweensTest, SwingsGoBothWaysAndEndAtRest) {
  node.SetLocalAngle(90);
  Tweens::PunchScale(node, Vec3(0.5f), 1, 5, 0.25f);
  Tweens::ShakeAngle(node, 10, 1, 30, 45);
  std::vector<float> scales;
  std::vector<float> angles;
  for (int tick = 0; tick < 60; ++tick) {
    Tick();
    scales.push_back(node.LocalScale().x);
    angles.push_back(node.LocalAngle());
  }
  EXPECT_NEAR(std::ranges::max(scales), 1.5, 1e-3);
  EXPECT_NEAR(std::ranges::min(scales), 0.906, 1e-3);
  EXPECT_NEAR(std::ranges::max(angles), 98.5, 1.6);
  EXPECT_NEAR(std::ranges::min(angles), 81.5, 1.8);
  // The scale has to return to exactly 1, while the angle is allowed a small rounding error.
  EXPECT_EQ(scales.back(), 1);
  EXPECT_NEAR(angles.back(), 90, 1e-3);
}

TEST_F(TweensTest, ShortcutsReachWidgetsAndARoutineCanWait) {
  UiImage& image = node.Add<UiImage>();
  CanvasGroup& group = node.Add<CanvasGroup>();
  Tweens::Fade(group, 0.25f, 0.1f);
  Tweens::Fill(image, 0.5f, 0.1f);
  Tweens::TurnTo(node, 340, 0.2f).Eased(Ease::Linear);
  const auto fadeAndWait = [](UiImage* faded) -> Routine { co_await Tweens::Fade(*faded, 0, 0.1f).Finished(); };
  const RoutineHandle waiting = image.StartRoutine(fadeAndWait(&image));
  Tick(6);
  EXPECT_EQ(group.alpha, 0.25f);
  EXPECT_EQ(image.fillAmount, 0.5f);
  EXPECT_EQ(image.color, (Rgba{1, 1, 1, 0}));
  // From 0 to 340 the short way is 20 degrees backwards, and half of it leads to 350, not to 170.
  EXPECT_NEAR(node.LocalAngle(), 350, 1e-2);
  // The fade is over after 6 ticks, but the routine that awaits it goes on one tick later.
  EXPECT_TRUE(waiting.IsRunning());
  Tick();
  EXPECT_FALSE(waiting.IsRunning());
}

}  // namespace
}  // namespace ember
