/*
 * Opens the settings window and the naming popup by themselves over a started interface, and asks
 * the filter of bad words directly. A test types and taps through the fixture, then reads the
 * outcome where the game keeps it: the preferences, the mixer, the player's data or the file with
 * the name.
 */
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/audio/sound_mixer.h"
#include "engine/widgets/ui_image.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "support/game/popup_test.h"
#include "ui/popups/message_box_popup.h"
#include "ui/settings/profanity_filter.h"

namespace ember {
namespace {

class SettingsRules : public PopupTest {
 public:
  SettingsRules() { StartInterface(); }

  Node& In(std::string_view popup, std::string_view path) { return View(popup).GetNode().At("Frame").At(path); }
  void EnterName(const std::string& name) {
    Type(name);
    Press(InputKey::Enter);
    Settle();
  }
};

TEST_F(SettingsRules, SwitchesShowAndChangeThePreferences) {
  // The switches write 0 for on and -80 for off. A 3 is neither and shows as off, so the tap turns
  // the sounds on and stores 0.
  Prefs().SetInt("SoundsVolume", 3);
  Open("SettingWindow");
  EXPECT_TRUE(In("SettingWindow", "Body/Sounds/Off").IsActive());
  TapOn(In("SettingWindow", "Body/Sounds"));
  TapOn(In("SettingWindow", "Body/Music"));
  EXPECT_EQ(Prefs().GetInt("SoundsVolume"), 0);
  EXPECT_EQ(Prefs().GetInt("MusicVolume"), -80);
  EXPECT_EQ(Service<SoundMixer>().GroupDecibels(SoundGroup::Music), -80);
  EXPECT_TRUE(In("SettingWindow", "Body/Music/Off").IsActive());
}

TEST_F(SettingsRules, ConnectingNeedsASession) {
  Open("SettingWindow");
  Node& connect = In("SettingWindow", "Body/Buttons/Connect");
  EXPECT_FALSE(connect.IsActive());
  // As when the session is lost while the window is open.
  connect.SetActive(true);
  Settle();
  TapOn(connect);
  EXPECT_TRUE(MessageBoxPopup::IsActive());
  EXPECT_FALSE(connect.Require<UiImage>().isGrey);
}

TEST_F(SettingsRules, TheFirstNameCannotBeSkippedAndMustBeDecent) {
  // Length counts in letters after trimming: "Аня" has 3 letters though 6 bytes, and "  Jo  "
  // shrinks to 2, while "Аня_" with 4 passes below.
  for (const char* refused : {"Аня", "  Jo  ", "a-b-c", "Big_FUCK3r"}) {
    Open("InputNamePopup");
    EXPECT_FALSE(In("InputNamePopup", "Close").IsActive());
    EnterName(refused);
    EXPECT_FALSE(contexts().playerData.hasPlayerName()) << refused;
    Close("InputNamePopup");
  }
  Open("InputNamePopup");
  EnterName(" Аня_ ");
  EXPECT_FALSE(IsShown("InputNamePopup"));
  EXPECT_EQ(Extensions::Load(Paths::PlayerNameFilePath()), "Аня_");

  // With a name in place the popup can be closed, and what was typed is dropped.
  Open("InputNamePopup");
  Type("Other");
  TapOn(In("InputNamePopup", "Close"));
  EXPECT_FALSE(IsShown("InputNamePopup"));
  EXPECT_EQ(contexts().playerData.playerName().value, "Аня_");
}

TEST_F(SettingsRules, TheFilterSparesHarmlessNames) {
  const AssetRef<ProfanityFilter> filter("config/BadWords");
  // "Cassandra" holds a listed word only inside a longer one and passes; capitals or digits around
  // a word do not hide it.
  for (const char* name : {"Cassandra", "Dickens", "Херувим"}) EXPECT_FALSE(filter->ContainsBadWord(name)) << name;
  for (const char* name : {"my ASS", "1Сука1", "Долбоёбище"}) EXPECT_TRUE(filter->ContainsBadWord(name)) << name;
}

}  // namespace
}  // namespace ember
