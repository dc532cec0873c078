/*
 * Checks the player's key-value store, which keeps numbers and texts alike as text in the order of
 * first writing. Setters write through to the KeyValueData component and ask for a save on a
 * change, and getters parse the text back or fall back to a default. Old preferences under the
 * same key are moved into the store when the key is used.
 */
#include "ecs/ecs_test.h"
#include "engine/assets/preferences.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Entry = KeyValueStore::Entry;

class PlayerValuesTest : public EcsTest {
 protected:
  // Without this component writes are ignored, as the last test shows.
  PlayerValuesTest() { player.ReplaceKeyValueData({}); }

  const std::vector<Entry>& Stored() { return player.keyValueData().value.Entries(); }
};

TEST_F(PlayerValuesTest, KeepsTextsInTheOrderOfTheirFirstWrite) {
  player.SetFloatValue("z", 1234.5f);
  player.SetIntValue("a", 1);
  player.SetStringValue("gone", "soon");
  player.SetStringValue("A", "");
  player.SetFloatValue("whole", 444);
  // A second write changes the text in place: "a" keeps its position right after "z".
  player.SetIntValue("a", -12);
  player.RemoveKey("gone");

  EXPECT_THAT(Stored(), ElementsAre(Entry{"z", "1234.5"}, Entry{"a", "-12"}, Entry{"A", ""}, Entry{"whole", "444"}));
  EXPECT_EQ(player.GetFloatValue("z"), 1234.5f);
  EXPECT_EQ(player.GetFloatValue("a"), -12.0f);
  EXPECT_TRUE(player.HasKey("A"));
  // An empty text reads as the default, although HasKey finds the key.
  EXPECT_EQ(player.GetStringValue("A", "default"), "default");
  EXPECT_EQ(player.GetIntValue("A", 3), 3);
}

TEST_F(PlayerValuesTest, OnlyAChangeAsksForASave) {
  player.SetIntValue("key", 1);
  EXPECT_TRUE(TakeResourcesSave());
  player.SetIntValue("key", 1);
  player.RemoveKey("other");
  EXPECT_THAT(PendingSaves(), IsEmpty());
  player.SetIntValue("key", 2);
  EXPECT_TRUE(TakeResourcesSave());
  player.RemoveKey("key");
  EXPECT_TRUE(TakeResourcesSave());
}

TEST_F(PlayerValuesTest, AnUnreadableNumberIsLoggedAndLeftAlone) {
  player.SetStringValue("key", " +42 ");
  EXPECT_EQ(player.GetIntValue("key", -1), 42);

  // The last one is one more than the largest 32-bit int. Separators, fractions and exponents are
  // refused whole, with no leading digits taken.
  for (const std::string text : {"many", "1.5", "1,000", "1e3", "2147483648"}) {
    player.SetStringValue("key", text);
    EXPECT_EQ(player.GetIntValue("key", -1), -1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Wrong Parse Int Type KeyValue: Key key Value: " + text));
    EXPECT_EQ(player.GetStringValue("key"), text);
  }
  player.SetStringValue("key", "1,5");
  EXPECT_EQ(player.GetFloatValue("key", -1), -1);
  EXPECT_THAT(TakeErrors(), ElementsAre("Wrong Parse Float Type KeyValue: Key key Value: 1,5"));
}

TEST_F(PlayerValuesTest, APreferenceIsTakenOverOnceAndWinsWhateverItsKind) {
  player.SetIntValue("count", 3);
  // Clears the request from the line above, so that the checks below see just what the takeover
  // causes.
  TakeResourcesSave();
  Prefs().SetInt("count", 7);
  Prefs().SetFloat("share", 0.1f);
  Prefs().SetString("name", "old");
  // Asking for the key finds the preference but does not move it, hence no save request.
  EXPECT_TRUE(player.HasKey("share"));
  EXPECT_THAT(PendingSaves(), IsEmpty());

  EXPECT_EQ(player.GetIntValue("count"), 7);
  EXPECT_TRUE(TakeResourcesSave());
  EXPECT_EQ(player.GetStringValue("share"), "0.1");
  // A write also uses up the old preference. Otherwise the next read would bring "old" back over
  // "new".
  player.SetStringValue("name", "new");
  EXPECT_EQ(player.GetStringValue("name"), "new");
  for (const char* key : {"count", "share", "name"}) EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

TEST_F(PlayerValuesTest, BeforeTheProgressIsLoadedNothingIsTouched) {
  player.RemoveKeyValueData();
  Prefs().SetInt("key", 7);

  player.SetIntValue("key", 1);
  player.RemoveKey("key");

  EXPECT_EQ(player.GetIntValue("key", -1), -1);
  // HasKey still sees the preference here, while the getter gives the default and leaves the
  // preference in place for later.
  EXPECT_TRUE(player.HasKey("key"));
  EXPECT_EQ(Prefs().GetInt("key"), 7);
  EXPECT_THAT(PendingSaves(), IsEmpty());
}

}  // namespace
}  // namespace ember
