/*
 * Plays short comics in the town's own comics player and checks how pages turn, when events are
 * raised, how skipping and giving up behave, and how a page lays out its speakers and types its
 * text. The fixture enters the town, listens to the player's events and collects their names in
 * order. Tests of the player subscribe through Play and press its buttons, waiting for a page to
 * finish showing in between. Tests of the layout call the page directly, without a running comic.
 */
#include "town/story/comics_player.h"

#include <string>
#include <vector>

#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/node.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "support/game/town_test.h"
#include "town/story/comics_page.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

class ComicsPlayerTest : public TownTest {
 public:
  ComicsPlayerTest() {
    EnterTown();
    player = contexts().gameUI.comicsPlayer().value.Get();
    // The names are collected in the order they are raised, repeats included, so a test can
    // compare the whole sequence.
    player->EventPush.Add(player, [this](const std::string& name) { raised.push_back(name); });
    contexts().Localization()->AddKey("testHello", "Hello there");
    contexts().Localization()->AddKey("testBye", "Goodbye");
  }

  static ComicsPhraseDescription Phrase(ComicsPhraseType type, std::string event = {}) {
    return {.ComicsPhraseType = type,
            .PhraseId = "testHello",
            .LeftCharacter = "nessa",
            .RightCharacter = "marla",
            .LeftCharacterEmotion = "calm",
            .RightCharacterEmotion = "calm",
            .EventOnFinish = std::move(event)};
  }

  /// Three pages: the first and the last raise an event when they are left.
  static ComicsDescription ThreePages() {
    return {.Phrases = {Phrase(ComicsPhraseType::Monologue, "doorOpens"), Phrase(ComicsPhraseType::LeftDialogue),
                        Phrase(ComicsPhraseType::RightDialogue, "catArrives")}};
  }

  void Play(ComicsDescription comics) {
    // The subscription is stored in the fixture because disposing of it gives up the comic, which
    // one of the tests does on purpose.
    subscription = player->Play(std::move(comics))
                       .Subscribe(player, {.onError = [this](std::exception_ptr) { failed = true; },
                                           .onComplete = [this] { completed = true; }});
  }

  /// Runs until the next page has begun to show and has shown.
  void AwaitPageShown() {
    // Works in two stages. It first waits until the director plays the page's show timeline, since
    // until then the time could belong to another timeline. It then waits for that timeline to
    // reach its end, and one more tick lets the player notice it.
    const TimelineDirector& director = *player->Page->Director;
    for (int tick = 0;
         tick < kMaxTicks && !(director.IsPlaying() && director.GetTimeline().Get() == player->Page->Show.Get());
         ++tick) {
      Wait(kTick);
    }
    for (int tick = 0; tick < kMaxTicks && director.Time() < director.Duration(); ++tick) Wait(kTick);
    Wait(kTick);
  }

  static constexpr double kTick = 1.0 / 60;
  // With ticks of a sixtieth of a second, 120 of them limit each loop to two seconds. A page that
  // never shows ends the wait, and the checks after it fail, where an open loop would hang the
  // test.
  static constexpr int kMaxTicks = 120;

  // Calls the click handler directly, so a press is delivered even while the window is hidden or
  // moving. Whether it counts is up to the player.
  void Next() { player->NextButton->OnClick(); }

  ComicsPlayer* player = nullptr;
  std::vector<std::string> raised;
  Disposable subscription;
  bool completed = false;
  bool failed = false;
};

TEST_F(ComicsPlayerTest, TurnsThePagesOnlyOnceEachHasShownAndRaisesTheirEvents) {
  Play(ThreePages());
  EXPECT_FALSE(player->GetNode().IsActive()) << "nothing shows inside the call that subscribes";
  Wait(0.1);
  EXPECT_TRUE(player->GetNode().IsActive());

  // The window's way in and the first page's show timeline are still running: a tap counts for nothing.
  Next();
  AwaitPageShown();
  EXPECT_FLOAT_EQ(player->Page->Phrase->color.a, 1) << "the page's show timeline raises the text";
  EXPECT_TRUE(raised.empty());

  Next();
  // Checked without a wait, so the event has to be raised within the press itself.
  EXPECT_EQ(raised, std::vector<std::string>{"doorOpens"});
  EXPECT_TRUE(player->EventCalled.contains("doorOpens"));
  AwaitPageShown();
  Next();
  EXPECT_EQ(raised.size(), 1U) << "a page without an event raises none";
  AwaitPageShown();
  Next();
  EXPECT_EQ(raised, (std::vector<std::string>{"doorOpens", "catArrives"}));
  // The last press only begins the window's way out. Completion is reported after that, within the
  // 1.5 seconds waited below.
  EXPECT_FALSE(completed);
  Wait(1.5);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(player->GetNode().IsActive());
}

TEST_F(ComicsPlayerTest, SkippingRaisesEveryEventInPageOrderThoseReadIncluded) {
  Play(ThreePages());
  AwaitPageShown();
  Next();
  ASSERT_EQ(raised, std::vector<std::string>{"doorOpens"});

  // The first page was already read and had raised doorOpens. Skipping starts again from the first
  // page, so the name appears a second time and catArrives follows, which makes three entries.
  player->SkipButton->OnClick();
  EXPECT_EQ(raised, (std::vector<std::string>{"doorOpens", "doorOpens", "catArrives"}));
  EXPECT_TRUE(player->Director->IsPlaying()) << "the events follow the start of the window's way out";
  EXPECT_FALSE(completed);
  Wait(1.5);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(player->GetNode().IsActive());

  // A skip with no comic playing changes nothing.
  player->SkipButton->OnClick();
  EXPECT_EQ(raised.size(), 3U);
}

TEST_F(ComicsPlayerTest, GivingUpTheComicLeavesItsWindowAndEventsAlone) {
  Play(ThreePages());
  AwaitPageShown();
  // From here on the buttons have no comic to act on. The window stays as it was, and neither an
  // event nor the completion may follow.
  subscription.Dispose();
  Next();
  player->SkipButton->OnClick();
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(player->GetNode().IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(ComicsPlayerTest, FailsOnAComicWithoutPhrasesBeforeShowingAnything) {
  Play({});
  // No wait comes before this check, so the error has to arrive inside the call that subscribes.
  EXPECT_TRUE(failed);
  Wait(0.1);
  EXPECT_FALSE(player->GetNode().IsActive());
}

TEST_F(ComicsPlayerTest, LaysOutTheSpeakerWholeAndTheListenerSmaller) {
  ComicsPage& page = *player->Page;
  page.Set(Phrase(ComicsPhraseType::RightDialogue), false);
  // Gives the page a second to settle into its layout before the scales are compared.
  Wait(1);
  EXPECT_FLOAT_EQ(page.Icon1->GetNode().LocalScale().x, 0.7f);
  EXPECT_FLOAT_EQ(page.BackgroundImage1->GetNode().LocalScale().x, page.OtherBackgroundScale)
      << "the shipped page keeps the listener's picture whole, cut to its half";
  // A negative scale on the x axis mirrors the picture without changing its size, so -1 is the
  // full size of the speaker, against 0.7 for the listener on the left.
  EXPECT_FLOAT_EQ(page.Icon2->GetNode().LocalScale().x, -1) << "the right portrait faces left";
  EXPECT_FLOAT_EQ(page.Icon2->GetNode().LocalScale().y, 1);
  EXPECT_TRUE(page.RightArrow->IsActiveSelf());
  EXPECT_FALSE(page.LeftArrow->IsActiveSelf());
  EXPECT_EQ(page.RightNameGOImage->sprite, page.titleSpriteFocus);

  // A monologue with a picture behind it shows that picture whole, with the strip below.
  ComicsPhraseDescription monologue = Phrase(ComicsPhraseType::Monologue);
  monologue.LeftBackgroundSprite = "kit/panel";
  page.Set(monologue, false);
  EXPECT_TRUE(page.BackgroundImageFullScreen->GetNode().IsActiveSelf());
  EXPECT_TRUE(page.BottomLine->IsActiveSelf());
  EXPECT_FALSE(page.BackgroundImage1->GetNode().IsActiveSelf());
  EXPECT_FALSE(page.Icon2->GetNode().IsActiveSelf());
  monologue.LeftBackgroundSprite = "Error_Sprite_ID";
  // The same page is set again, so it has to hide the full picture and the strip that the previous
  // call had turned on. This id counts as having no picture.
  page.Set(monologue, false);
  EXPECT_FALSE(page.BackgroundImageFullScreen->GetNode().IsActiveSelf());
  EXPECT_FALSE(page.BottomLine->IsActiveSelf());
}

TEST_F(ComicsPlayerTest, TypesThePhraseAtItsPace) {
  // Fifty letters make the pace easy to read: 20 to 30 are visible after one second, so about 25
  // appear each second and the phrase needs about two seconds. The second look comes at 2.05
  // seconds.
  contexts().Localization()->AddKey("testFifty", std::string(50, 'a'));
  ComicsPhraseDescription phrase = Phrase(ComicsPhraseType::Monologue);
  phrase.PhraseId = "testFifty";
  ComicsPage& page = *player->Page;
  page.Set(phrase, false);
  Wait(1);
  EXPECT_GT(page.Phrase->visibleCharacters, 20);
  EXPECT_LT(page.Phrase->visibleCharacters, 30);
  Wait(1.05);
  // A finished phrase holds the special value for showing the whole text, not the number 50.
  EXPECT_EQ(page.Phrase->visibleCharacters, TextBlock::kAllCharacters);

  page.Set(phrase, false);
  // Stopping right after Set has to reveal the whole phrase at once, not freeze it at the letters
  // typed so far.
  page.StopText();
  EXPECT_EQ(page.Phrase->visibleCharacters, TextBlock::kAllCharacters);
}

}  // namespace
}  // namespace ember
