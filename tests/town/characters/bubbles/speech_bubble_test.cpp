/*
 * Checks how a character's speech bubble wraps, times, places and layers its texts, by running the
 * game one frame at a time. Texts go in as queued actions, and the tests then read the scheduler
 * or the bubble's nodes. A request finishes while its first text is still on the screen, so the
 * tests wait for the request first and measure the showing afterwards. The placement tests put a
 * camera into the input context before they queue a text, and then compare world positions before
 * and after the figure or its head has moved.
 */
#include "town/characters/bubbles/speech_bubble.h"

#include <string>
#include <vector>

#include "ecs/contexts/input_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/iso/iso_object.h"
#include "engine/widgets/ui_text.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_test.h"

namespace ember {
namespace {

using testing::IsEmpty;

// The key doubles as the shown text in these tests: Say("first") is expected to appear as "first".
// The delay is in seconds and excludes the way in and out, so the default of 1 keeps a text up for
// about 0.3 + 1 + 0.22 = 1.52 seconds.
std::shared_ptr<ShowTextDescription> Say(std::string key, float delay = 1) {
  auto text = std::make_shared<ShowTextDescription>();
  text->LocalizationKey = std::move(key);
  text->Delay = delay;
  return text;
}

class Bubbles : public CharactersTest {
 protected:
  SpeechBubbleScheduler& Scheduler() { return BubbleOf(*nessa).Scheduler(); }
  /// What the bubble shows, or "" when it shows nothing.
  std::string Showing() { return Scheduler().Current() ? Scheduler().Current()->Text : ""; }
  /// Frames until the bubble shows something else, and returns the seconds that took.
  double UntilChange(double limit = 5) {
    // The text is copied before the loop because Showing() is read anew after each frame. If
    // nothing changes, the loop gives up and returns about the limit, so a caller can tell a
    // timeout only by the time.
    const std::string before = Showing();
    const double start = GameTime::Now();
    while (Showing() == before && GameTime::Now() - start < limit) Frame();
    return GameTime::Now() - start;
  }
};

TEST_F(Bubbles, LinesBreakAfterTheWordThatFillsThemAndWordsKeepTheirSpace) {
  const SpeechBubble& bubble = BubbleOf(*nessa);
  // Three words fill a line even when they are as short as "a b c", and a single word of 25
  // letters fills one alone. Spaces around the text are dropped, yet a kept word is followed by
  // one space, the last one included, and blank input gives an empty string. The Cyrillic pair has
  // 10 letters in 20 bytes of UTF-8 and stays on one line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"the quick brown fox jumps", "the quick brown \nfox jumps "},
      {"a b c d", "a b c \nd "},
      {"  abcdefghijklmnopqrstuvwxy  ", "abcdefghijklmnopqrstuvwxy \n"},
      {"   ", ""},
      {"", ""},
      {"Привет друг", "Привет друг "},
  };
  for (const auto& [text, wrapped] : cases) EXPECT_EQ(bubble.SplitText(text), wrapped) << text;
}

TEST_F(Bubbles, TwoTextsAreShownInTurnEachForItsDelayAndTheBubbleThenGoesByItself) {
  auto both = std::make_shared<CompositeActionDescription>();
  both->Actions = {Say("first"), Say("second", 2)};
  int endings = 0;
  // Counts the endings over the whole queue: two texts in one composite must give one ending,
  // after the second text and not between them.
  Scheduler().Ended().Subscribe(&BubbleOf(*nessa), {.onNext = [&endings] { ++endings; }});
  ASSERT_TRUE(FinishWithin(Queue(both)));
  EXPECT_EQ(Showing(), "first");
  EXPECT_EQ(Scheduler().ScheduledClips.size(), 1);
  EXPECT_EQ(BubbleOf(*nessa).Text->text, "first ");
  // The way in, the delay, and the way out before the next.
  EXPECT_NEAR(UntilChange(), 0.3 + 1 + 0.22, 0.1);
  EXPECT_EQ(Showing(), "");
  // Nothing is shown between two clips, so this call waits out the gap. Its length is not checked.
  UntilChange();
  EXPECT_EQ(Showing(), "second");
  EXPECT_NEAR(UntilChange(), 0.3 + 2 + 0.22, 0.1);
  EXPECT_EQ(endings, 1);
  Seconds(1);
  EXPECT_EQ(endings, 1);
}

TEST_F(Bubbles, AHideWaitsForEverythingQueuedAndForAnIdleBubbleJustGoesOut) {
  auto three = std::make_shared<CompositeActionDescription>();
  three->Actions = {Say("one"), Say("two"), Say("three")};
  ASSERT_TRUE(FinishWithin(Queue(three)));
  const Ref<AIEntity> hide = Queue(std::make_shared<HideBubbleDescription>());
  const double start = GameTime::Now();
  // Three texts take about 3 * 1.52 = 4.56 seconds, too close to the default limit of 5, hence the
  // 10. The lower bound of 3.9 seconds below leaves room for the frames that had passed before the
  // clock was started.
  ASSERT_TRUE(FinishWithin(hide, 10));
  EXPECT_GT(GameTime::Now() - start, 3 * 1.3);
  EXPECT_THAT(Scheduler().ScheduledClips, IsEmpty());

  const Ref<AIEntity> again = Queue(std::make_shared<HideBubbleDescription>());
  ASSERT_TRUE(FinishWithin(again, 1));
}

TEST_F(Bubbles, TheBodyStaysInTheMiddleOfTheScreenAndItsRoundsLeadToTheHead) {
  Node& camera = Node::Create("Camera");
  camera.SetPosition({0, 0, -10});
  contexts().input.ReplaceCamera(&camera.Add<OrthoCamera>());
  SpeechBubble& bubble = BubbleOf(*nessa);
  ASSERT_TRUE(FinishWithin(Queue(Say("far to the left"))));
  Frame(2);
  // Copied before the figure moves, whereas the body below is a reference and gives its position
  // after the move.
  const Vec3 centred = bubble.SpeechBubblePanelTransform->Position();

  nessa->isoObjectReference().value->SetPosition({-40, 40, 0});
  Frame();
  const Node& body = *bubble.SpeechBubblePanelTransform;
  const Vec3 big = bubble.BigBubble->Position();
  const Vec3 small = bubble.SmallBubble->Position();
  EXPECT_LT(body.Position().x, centred.x);
  // The lower left corner of the interface, taken to world space, is the bound: the body may
  // follow the figure to the left but not past the edge. The rounds may go further, in the order
  // small, big, body from left to right.
  EXPECT_GT(body.Position().x, ui->ToWorld(Vec3(ui->LocalRect().min, 0)).x);
  EXPECT_LT(small.x, big.x);
  EXPECT_LT(big.x, body.Position().x);
}

TEST_F(Bubbles, TheRoundsLeadToTheTopOfTheDrawnHeadRatherThanIntoTheFace) {
  Node& camera = Node::Create("Camera");
  camera.SetPosition({0, 0, -10});
  contexts().input.ReplaceCamera(&camera.Add<OrthoCamera>());
  SpeechBubble& bubble = BubbleOf(*nessa);
  ASSERT_TRUE(FinishWithin(Queue(Say("up here"))));
  Frame(2);
  // Measured while the head bone has no sprite, so this is the height that the figure's box gives.
  // The last check comes back to it.
  const Vec3 boxTop = bubble.SmallBubble->Position();

  // A head drawn well above the box that the figure sorts by, as every figure of the cast has one.
  Node& head = *ViewOf(*nessa).HeadBone;
  head.SetLocalPosition({0, 1, 0});
  head.Add<SpriteRenderer>().sprite = SpriteRef("kit/panel");
  Frame();
  const Vec3 drawnTop = bubble.SmallBubble->Position();
  EXPECT_GT(drawnTop.y, boxTop.y);

  // Without a sprite on the head bone, the box still tells where the head is.
  head.Require<SpriteRenderer>().sprite = SpriteRef();
  // The head is still raised by 1 here and the renderer is still there; just its sprite is gone.
  // Going by the bone's position alone would therefore fail this check.
  Frame();
  EXPECT_NEAR(bubble.SmallBubble->Position().y, boxTop.y, 1e-3f);
}

TEST_F(Bubbles, ABubbleLiesBeneathTheRestOfTheInterface) {
  // The other node is created before the bubble, so a bubble merely put after its siblings would
  // get the higher index and fail.
  const Node& hud = Node::Create("Hud", ui.Get());
  const SpeechBubble& bubble = SpeechBubble::Spawn(contexts());
  EXPECT_EQ(bubble.GetNode().Parent(), ui.Get());
  EXPECT_LT(bubble.GetNode().SiblingIndex(), hud.SiblingIndex());
  EXPECT_FALSE(bubble.GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace ember
