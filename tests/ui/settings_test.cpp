/*
 * Plays the settings through a whole running town: the fixture enters it and opens the window, and
 * the tests tap nodes by their paths. Results are read at the edges of the game, from the recorded
 * voices, the opened addresses and the written files, or from the services after a restart.
 */
#include <ranges>

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "engine/widgets/ui_text.h"
#include "protocol/network_tcp_manager.h"
#include "social/services/service_journal.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

using testing::HasSubstr;
using testing::Not;

class SettingsScreen : public TownTest {
 public:
  SettingsScreen() {
    EnterTown();
    TapNode("Top/Settings");
  }

  float MusicVolume() {
    // Walks from the newest voice back, passing over sounds, so that the music started last is the
    // one measured.
    for (const RecordingAudio::Voice& voice : platform.audio.Voices() | std::views::reverse) {
      if (voice.isMusic) return voice.volume;
    }
    return -1;
  }

  void TryName(const std::string& name) {
    // Twelve erasures outlast the longest refused name, "Big Shit" with 8 letters, so no rest of
    // it joins the next.
    for (int erased = 0; erased < 12; ++erased) Press(InputKey::Backspace);
    Type(name);
    Tick();
    Press(InputKey::Enter);
    Tick();
  }
};

TEST_F(SettingsScreen, LanguageMusicAndNameSurviveARestart) {
  EXPECT_GT(MusicVolume(), 0.1f);
  TapNode("Music");
  // Music switched off is set to -80 decibels, a factor of 10^(-80/20) = 0.0001, so the volume is
  // tiny rather than exactly zero.
  EXPECT_LT(MusicVolume(), 0.001f);

  TapNode("ChangeName");
  Wait(0.5);
  EXPECT_FALSE(Scenes().FindNode("InputNamePopup/Frame/Close")) << "the first naming cannot be skipped";
  for (const char* refused : {"Ann", "  A n  ", "Big Shit"}) {
    TryName(refused);
    EXPECT_FALSE(contexts().playerData.hasPlayerName()) << refused;
  }
  TryName(" Мира ");
  Wait(0.5);

  TapNode("Language");
  TapNode("Russian");
  Restart();
  EnterTown();
  EXPECT_EQ(contexts().playerData.playerName().value, "Мира");
  EXPECT_EQ(Service<Localization>().Language().code, "ru");
  EXPECT_LT(MusicVolume(), 0.001f);
}

TEST_F(SettingsScreen, RussianChangesEveryVisibleText) {
  TapNode("Language");
  TapNode("Russian");
  TapNode("LanguageSwichPopup/Frame/Close");
  AwaitNode("SettingWindow");

  const std::vector<UiText*> labels = Scenes().FindAll<UiText>();
  // Keeps the loop below from passing because it found hardly any labels.
  EXPECT_GT(labels.size(), 10U);
  for (const UiText* label : labels) {
    EXPECT_THAT(label->PlainText(), Not(testing::ContainsRegex("[A-Za-z]"))) << label->GetNode().Path();
    EXPECT_FALSE(label->Overflows()) << label->GetNode().Path();
  }
}

TEST_F(SettingsScreen, OnlySupportLearnsTheUserId) {
  NetworkTcpManager::SetUID("987654321");
  TapNode("Support");
  TapNode("ProblemsPopup/Frame/Body/Field");
  Type("a&b c");
  Tick();
  // Five characters are too few for the button to show; the sixth, typed next, brings it up.
  EXPECT_FALSE(Scenes().FindNode("ProblemsPopup/Frame/Body/Send"));
  Type("!");
  TapNode("ProblemsPopup/Frame/Body/Send");

  ASSERT_EQ(platform.device.openedAddresses.size(), 1U);
  // A bare "&" would end the mail's field early, so the text must arrive escaped.
  EXPECT_THAT(platform.device.openedAddresses[0],
              testing::AllOf(testing::StartsWith("mailto:"), HasSubstr("_text_a%26b+c%21"), HasSubstr("987654321")));
  // Writes out what the journal still holds before its file is read.
  Service<ServiceJournal>().Flush();
  EXPECT_THAT(platform.files.Read(Service<ServiceJournal>().Path()).value(),
              testing::AllOf(HasSubstr("report_issue"), Not(HasSubstr("987654321"))));
}

}  // namespace
}  // namespace ember
