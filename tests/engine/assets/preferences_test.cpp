/*
 * Changes preferences through Prefs() and reads them back through newly made Preferences objects,
 * which see what has reached the file and not what Prefs() holds in memory.
 */
#include "engine/assets/preferences.h"

#include "support/engine_test.h"

namespace ember {
namespace {

class DevicePreferences : public EngineTest {};

TEST_F(DevicePreferences, AreWrittenThroughAndKeepTheirKind) {
  Prefs().SetInt("Language", 1);
  Prefs().SetFloat("whole", 1);
  Prefs().SetFloat("anchor", 1.7e12f);
  Prefs().SetString("name", "Несса");
  Prefs().SetInt("gone", 1);
  Prefs().DeleteKey("gone");

  const Preferences stored;
  EXPECT_EQ(stored.GetInt("Language"), 1);
  EXPECT_EQ(stored.GetFloat("whole"), 1);
  // A float that happens to be whole is still stored as a float, so asking for an int gives the
  // fallback.
  EXPECT_EQ(stored.GetInt("whole", -1), -1);
  EXPECT_EQ(stored.GetFloat("anchor"), 1.7e12f);
  EXPECT_EQ(stored.GetString("name"), "Несса");
  EXPECT_FALSE(stored.HasKey("gone"));
}

TEST_F(DevicePreferences, ChangesMadeTogetherReachTheFileTogether) {
  Prefs().ChangeTogether([] {
    Prefs().SetString("key", "k");
    // A fresh reader does not find the key yet, because nothing is written until the function
    // returns.
    EXPECT_FALSE(Preferences().HasKey("key"));
    Prefs().SetString("vector", "v");
  });
  EXPECT_EQ(Preferences().GetString("key") + Preferences().GetString("vector"), "kv");
}

TEST_F(DevicePreferences, AnUnreadableFileIsSetAside) {
  const std::string path = settings.dataFolder + "/preferences.json";
  // The text breaks off inside a string. The next change reports it, moves it aside unaltered and
  // starts a new file.
  platform.files.Write(path, "{\"key\": \"k");
  Prefs().SetInt("fresh", 1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("preferences.json:1")));
  EXPECT_EQ(platform.files.Read(path + ".unreadable"), "{\"key\": \"k");
  EXPECT_EQ(Preferences().GetInt("fresh"), 1);
}

}  // namespace
}  // namespace ember
