/*
 * Checks that message boxes answer their askers, that the letter words its rewards, and that a
 * timeline's stream completes at the right moments. Each callback adds one character to a shared
 * string, so a single comparison proves both the order of the answers and their number.
 */
#include "engine/animation/timelines/timeline_director.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "support/game/popup_test.h"
#include "town/quests/playable_extensions.h"
#include "ui/popups/letter_migration_popup.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

class Dialogs : public PopupTest {
 public:
  Dialogs() { StartInterface(); }

  std::function<void()> Note(char mark) {
    return [this, mark] { heard += mark; };
  }
  static void Say(std::function<void()> onClose, bool closes = true) {
    MessageBoxPopup::ShowMessage("Title", "Body", "OK", std::move(onClose), closes);
  }
  void Answer(std::string_view button) {
    // Settling first lets the box come up, so that the tap reaches its button.
    Settle();
    TapOn(Ui("MessageBox/Frame/Body/Buttons").At(button));
  }

  std::string heard;
};

TEST_F(Dialogs, EachAskerHearsBackOnce) {
  MessageBoxPopup::ShowMessageTwoBtns("Title", "Body", "Yes", "No", Note('y'), Note('n'));
  // Taking over from an unanswered message answers it: the two-button box hears its "no" as 'n',
  // then 'b' replacing 'a' releases 'a', giving "na".
  Say(Note('a'));
  Say(Note('b'), false);
  EXPECT_EQ(heard, "na");
  // The 'b' message does not close on its answer, so two taps add "bb" and the box is still up.
  Answer("Confirm");
  Answer("Confirm");
  EXPECT_TRUE(MessageBoxPopup::IsActive());
  Say(Note('c'));
  // The direct click and the tap after it add one 'c' between them, because a message that closes
  // is answered once.
  MessageBoxPopup::GetInstanceMessageBox()->OnClick();
  Answer("Confirm");
  MessageBoxPopup::ShowMessageTwoBtns("Title", "Body", "Yes", "No", Note('y'), Note('n'));
  Answer("Cancel");
  EXPECT_EQ(heard, "nabbcn");
  EXPECT_FALSE(MessageBoxPopup::IsActive());
}

TEST_F(Dialogs, AnAnswerMayAskTheNextQuestion) {
  Say([this] {
    heard += 'a';
    // This is asked from inside the first answer, so the closing of the first message must not
    // take the second down with it.
    Say(Note('b'));
  });
  Answer("Confirm");
  EXPECT_TRUE(MessageBoxPopup::IsActive());
  Answer("Confirm");
  EXPECT_EQ(heard, "ab");
}

TEST_F(Dialogs, TheLetterWordsItsRewards) {
  LetterMigrationPopup::GetInstanceMessageBox()->ShowRewardItems(
      {{RewardType::HeartInf, 24}, {RewardType::Coin, 500}, {RewardType::Stars, 3}});
  const auto line = [&](int index) {
    return Ui("Letter/Frame/Body/Offer/Rewards").Child(index).At("Text").Require<UiText>().text;
  };
  // The wording depends on the kind of reward: endless lives count hours, coins get an "x" and
  // stars show the bare number.
  EXPECT_EQ(line(0), "Endless lives\n24h");
  EXPECT_EQ(line(1), "Coins\nx500");
  EXPECT_EQ(line(2), "3");
}

TEST_F(Dialogs, ATimelinesStreamEndsWithItOrWithItsDirector) {
  Lifetime owner;
  TimelineDirector& director = TemplateRef<TimelineDirector>("kit/popup").Instantiate();
  const Stream play =
      PlayableExtensions::PlayAsObservable(director, AssetRef<TimelineAsset>("timelines/kit/popup_hide"));
  // Making the stream starts nothing; each subscription below plays the director.
  EXPECT_FALSE(director.IsPlaying());

  play.Subscribe(&owner, {.onComplete = Note('e')});
  // The hide timeline is still running after 0.15 s and has ended by 0.25 s, which adds 'e'.
  Wait(0.15);
  EXPECT_EQ(heard, "");
  Wait(0.1);
  EXPECT_FALSE(director.IsPlaying());
  play.Subscribe(&owner, {.onComplete = Note('s')});
  // Stopping the director by hand completes the stream as well, and a null director completes
  // instead of failing.
  director.Stop();
  PlayableExtensions::AsObservable(nullptr).Subscribe(&owner, {.onComplete = Note('m')});
  // Disposing drops the callback, so no 'd' is heard, yet the director plays on.
  play.Subscribe(&owner, {.onComplete = Note('d')}).Dispose();
  Settle();
  EXPECT_TRUE(director.IsPlaying());
  EXPECT_EQ(heard, "esm");
}

}  // namespace
}  // namespace ember
