/*
 * Checks the store of character states that the static functions of CharactersHelper share. States
 * go in by name, come out as JSON text, and are read from their file on first use. Reset drops
 * what is in memory, so the next query reads the file again; tests use this to tell stored states
 * from those merely set. Loading a readable list replaces the whole store, while an unreadable one
 * leaves it as it was.
 */
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "foundation/paths.h"
#include "support/game/game_test.h"
#include "town/characters/characters_helper.h"

namespace ember {
namespace {

using States = CharactersHelper;

// The default skin of -1 is also what GetSavedSkin gives for a name without an entry, so it stands
// for no saved skin.
CharacterState Standing(Vec3 place, bool isActive, int skin = -1) {
  return {.skin = skin, .position = place, .directionVector = {1, 0, 0}, .isActive = isActive};
}

class CharacterStates : public GameTest {};

TEST_F(CharacterStates, AnUnknownNameHasTheDefaultsAndGetsNoEntry) {
  EXPECT_EQ(States::GetCharacterState("nessa"), CharacterState{});
  EXPECT_FALSE(States::IsCharacterActive("nessa"));
  EXPECT_EQ(States::GetSavedSkin("nessa"), -1);
  // Changing the flag does not create an entry, so for an unknown name the call has no effect and
  // the list stays empty.
  States::ChangeCharacterActiveState("nessa", true);
  EXPECT_TRUE(States::ActiveCharactersNames().empty());
  EXPECT_EQ(States::GetCharacterStates(), "[  ]");
}

TEST_F(CharacterStates, KeepTheirOrderWhenReplacedAndListTheInactiveToo) {
  States::SetCharacterState("nessa", Standing({1, 2, 0}, false));
  States::SetCharacterState("tibbs", Standing({3, 4, 0}, true));
  States::SetCharacterState("marla", Standing({5, 6, 0}, true));
  // Set last but still listed second, since replacing an entry keeps its position.
  States::SetCharacterState("tibbs", Standing({7, 8, 0}, false, 1));

  EXPECT_EQ(States::ActiveCharactersNames(), (std::vector<std::string>{"nessa", "tibbs", "marla"}));
  // The replacement also took the active flag from tibbs, and nessa never had it, so marla is the
  // one active character left.
  EXPECT_EQ(States::GetActiveCharacter(), "marla");
  EXPECT_EQ(States::GetSavedSkin("tibbs"), 1);
  States::ClearCharsActiveState();
  EXPECT_EQ(States::GetActiveCharacter(), "");
}

TEST_F(CharacterStates, ComeBackFromTheirTextWithEscapedNames) {
  // A quote, a backslash, a line break and a tab, which have to survive being escaped twice: an
  // entry is JSON text stored as a string inside a JSON list. That is also why the expected
  // beginning below has escaped quotes.
  const std::string odd = "say \"hi\"\\\n\t";
  States::SetCharacterState("nessa", Standing({1.5f, -2, 0}, true, 2));
  States::SetCharacterState(odd, Standing({0, 0, 0}, false));
  const std::string text = States::GetCharacterStates();
  EXPECT_TRUE(text.starts_with("[ \"{\\\"npc\\\":\\\"nessa\\\",\\\"state\\\":{\\\"skin\\\":2,")) << text;
  EXPECT_TRUE(text.ends_with("\" ]")) << text;

  // A valid empty list empties the store, so whatever is found after the next load can only come
  // from the text.
  States::LoadCharacterStateFromJson("[  ]");
  EXPECT_TRUE(States::ActiveCharactersNames().empty());
  States::LoadCharacterStateFromJson(text);
  EXPECT_EQ(States::ActiveCharactersNames(), (std::vector<std::string>{"nessa", odd}));
  EXPECT_EQ(States::GetCharacterState("nessa"), Standing({1.5f, -2, 0}, true, 2));
}

TEST_F(CharacterStates, ABadNodeKeepsTheStatesAndABadEntryCostsOnlyItself) {
  States::SetCharacterState("nessa", Standing({1, 1, 0}, true));
  // No JSON at all, an object where a list belongs, and a list that breaks off before its closing
  // bracket.
  for (const char* bad : {"not json", "{\"npc\": \"tibbs\"}", "[\"{\\\"npc\\\": \\\"tibbs\\\"\""}) {
    States::LoadCharacterStateFromJson(bad);
    EXPECT_EQ(States::ActiveCharactersNames(), std::vector<std::string>{"nessa"}) << bad;
  }

  // A number, a string that is not JSON and an entry without a name are skipped, and the fourth is
  // taken. Because the list itself is readable it replaces the store, so nessa is gone.
  States::LoadCharacterStateFromJson(
      R"([7, "not an entry", "{\"state\":{}}", "{\"npc\":\"tibbs\",\"state\":{\"skin\":1}}"])");
  EXPECT_EQ(States::ActiveCharactersNames(), std::vector<std::string>{"tibbs"});
  EXPECT_EQ(States::GetSavedSkin("tibbs"), 1);

  // Nor does a bad node cost the states of the file when they have not been read yet.
  Extensions::Save(States::GetCharacterStates(), Paths::CharacterStatesFilePath());
  // With the memory cleared, the bad text is the first use of the store: the file is read, and its
  // tibbs remains.
  States::Reset();
  States::LoadCharacterStateFromJson("not json");
  EXPECT_EQ(States::ActiveCharactersNames(), std::vector<std::string>{"tibbs"});
}

TEST_F(CharacterStates, AreReadFromTheirFileOnFirstUseAndAgainAfterAReset) {
  States::SetCharacterState("marla", Standing({2, 3, 0}, true));
  Extensions::Save(States::GetCharacterStates(), Paths::CharacterStatesFilePath());
  // Set after the file was written, so it exists in memory only and the Reset below loses it.
  States::SetCharacterState("tibbs", Standing({0, 0, 0}, false));

  States::Reset();
  EXPECT_EQ(States::GetCharacterStates(), Extensions::Load(Paths::CharacterStatesFilePath()));
  EXPECT_EQ(States::ActiveCharactersNames(), std::vector<std::string>{"marla"});

  // An unreadable file gives an empty store rather than an error.
  Extensions::Save(std::string("garbage"), Paths::CharacterStatesFilePath());
  States::Reset();
  EXPECT_TRUE(States::ActiveCharactersNames().empty());
}

TEST_F(CharacterStates, TakeTheNameFromAnObjectName) {
  // Every "(Clone)" suffix is taken off, however many there are, and the rest is put in lower
  // case.
  EXPECT_EQ(States::GetCharacterName("Nessa(Clone)"), "nessa");
  EXPECT_EQ(States::GetCharacterName("Tibbs(Clone)(Clone)"), "tibbs");
  EXPECT_EQ(States::GetCharacterName("MARLA"), "marla");
}

}  // namespace
}  // namespace ember
