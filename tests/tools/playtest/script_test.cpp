/*
 * Checks playtest scripts at three levels: text parsed into numbered lines, parsed steps run
 * against a game in this process, and the playtest program started as a child process. Parse and
 * step failures arrive as std::runtime_error and are matched by part of their text. The program
 * tests see just the exit status and what is printed.
 */
#include "playtest/script/script.h"

#include <gmock/gmock.h>

#include "engine/assets/preferences.h"
#include "engine/input/player_input.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/controls/ui_slider.h"
#include "platform/host/locations.h"
#include "playtest/playthrough.h"
#include "playtest/script/steps.h"
#include "support/child_process.h"

namespace ember::playtest {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ScriptText, SplitsWordsAndSkipsComments) {
  const Script script = ParseScript("# about\n\n  expect-text\tChip#2 \"a \\\"b\\\" #\\n\"  # why\r\nback", "test");
  ASSERT_EQ(script.lines.size(), 2);
  EXPECT_EQ(script.lines[0].number, 3);
  EXPECT_THAT(script.lines[0].arguments, ElementsAre("Chip#2", "a \"b\" #\n"));
}

TEST(ScriptText, IsRefusedWithItsLineBeforeAnythingRuns) {
  for (const auto& [line, reason] : {std::pair{"tpa Play", "no step \"tpa\""},
                                     {"drag A", "drag FROM TO [SECONDS]"},
                                     {"back twice", "write: back"},
                                     {"include nowhere.txt", "nowhere.txt"},
                                     {"type \"open", "never closed"}}) {
    const std::string text = std::string("back\n") + line;
    EXPECT_THAT([&] { ParseScript(text, "walk.txt"); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("walk.txt:2:"), HasSubstr(reason))));
  }
}

class ScriptSteps : public testing::Test {
 protected:
  void Play(std::string_view text) {
    // The whole text is parsed before the first step runs, and a step that throws ends the loop.
    for (const ScriptLine& line : ParseScript(text, "test").lines) line.step->run(game, line.arguments);
  }

  Playthrough game{{.firstScene = "controls", .usesTestResources = true}};
};

TEST_F(ScriptSteps, FailWhereAPlayerCouldNotDoOrSeeIt) {
  // Where a case starts with tap Open, the Dialogue is up and covers what lies behind it. Without
  // that tap it stays away, so wait-for Dialogue 1 runs out of time.
  const std::pair<const char*, const char*> cases[] = {
      {"tap Close", "no active node is called Close"},
      {"tap Open\ntap Switch", "/Screen/Switch is covered by /Screen/Dialogue"},
      {"tap Open\nhold Tree", "/Tree is covered by /Screen/Dialogue"},
      {"tap FarAway", "off the screen"},
      {"tap Hint", "lets the finger through"},
      {"tap Camera", "/Camera has no touch area"},
      {"tap Open\ntap Note", "/Screen/Dialogue/Note has no touch area: the finger lands on /Screen/Dialogue"},
      {"tap @2,0", "from 0 to 1"},
      {"expect-text Open Shut", "shows \"Open it\", not \"Shut\""},
      {"expect-text Switch On", "shows no text"},
      {"wait-for Dialogue 1", "not there after 1 s"},
      {"wait-gone Open 1", "still there"},
      {"wait soon", "not a number"},
      {"wait -1", "not a number"},
  };
  for (const auto& failing : cases) {
    EXPECT_THAT([&] { Play(failing.first); }, ThrowsMessage<std::runtime_error>(HasSubstr(failing.second)));
    // Without a fresh start, a Dialogue opened by one case would still cover the nodes of the
    // next.
    game.Restart();
  }
}

TEST_F(ScriptSteps, DragAndPressKeys) {
  Play("drag Knob Slider\nback");
  EXPECT_NEAR(Scenes().FindFirst<UiSlider>()->value, 0.5f, 0.01f);
  EXPECT_TRUE(Inputs().WasPressed(InputKey::Back));
}

TEST_F(ScriptSteps, KeepTheSavesAndTheClockButNotTheRunOverARestart) {
  Prefs().SetInt("coins", 7);
  const std::int64_t before = game.platform.clocks.UnixMilliseconds();
  Play("tap Open\nskip-hours 1.5\nrestart");

  EXPECT_EQ(Prefs().GetInt("coins"), 7);
  EXPECT_EQ(Scenes().FindNode("Dialogue"), nullptr);
  // 1.5 hours are 90 minutes. The integer division drops the short time the steps themselves take.
  EXPECT_EQ((game.platform.clocks.UnixMilliseconds() - before) / 60'000, 90);
}

TEST(PlaytestProgram, EndsWithOneJsonLineAndFailsOnAStepOrALoggedError) {
  struct Case {
    const char* scene;
    const char* script;
    int status;
    const char* lastLine;
  };
  const TemporaryFolder folder;
  const std::string path = folder.Path() + "/script.txt";
  Disk disk;
  // In the second case the first tap's Dialogue covers Open, so the second tap fails: it is not
  // counted as a step and the wait after it is not run. A script that does not parse reports no
  // steps at all.
  for (const Case& run : {Case{"controls", "tap Open\nwait 1", 0, R"({"steps":2,"errors":0})"},
                          Case{"controls", "tap Open\ntap Open\nwait 1", 1, R"({"steps":1,"errors":1})"},
                          Case{"no_such_scene", "wait 1", 1, R"({"steps":0,"errors":1})"},
                          Case{"controls", "jump", 1, R"({"errors":1})"}}) {
    DiskFiles(disk).Write(path, run.script);
    ChildProcess playtest({ProgramFolder() + "/playtest", "script", path, "--test-assets", "--scene", run.scene});
    EXPECT_EQ(playtest.Wait(), run.status) << playtest.ErrorOutput();
    EXPECT_THAT(playtest.Output(), EndsWith(std::string(run.lastLine) + "\n"));
  }
}

TEST(PlaytestProgram, GivesUpOnAGameThatHangs) {
  const auto hang = [] {
    const Watchdog watchdog(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::seconds(60));
  };
  // This style starts the test binary anew for the child instead of going on from a fork, which
  // suits code that uses threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // If the watchdog did not fire, hang would return after its 60 seconds and the check would fail
  // because nothing exited.
  EXPECT_EXIT(hang(), testing::ExitedWithCode(1), "stopped moving");
}

}  // namespace
}  // namespace ember::playtest
