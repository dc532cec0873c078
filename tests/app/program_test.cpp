/*
 * Runs the built program as a child process and checks its exit code and what it prints. Start
 * goes through env, which removes the display variables and points the runtime and data folders at
 * a temporary folder owned by the fixture. One test covers options that answer and exit with 0,
 * the other covers failures that exit with 1.
 */
#include <gmock/gmock.h>

#include "app/game.h"
#include "platform/host/locations.h"
#include "support/child_process.h"

namespace ember {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

class Program : public testing::Test {
 protected:
  /// On a machine without a display.
  ChildProcess Start(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"env",
                                     "-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "SDL_VIDEODRIVER",
                                     "XDG_RUNTIME_DIR=" + _home.Path(),
                                     "XDG_DATA_HOME=" + _home.Path(),
                                     ProgramFolder() + "/emberfolk"};
    // The arguments must follow the program's path, since env takes what stands before it as its
    // own options and assignments.
    command.insert(command.end(), arguments.begin(), arguments.end());
    return ChildProcess(command);
  }

 private:
  TemporaryFolder _home;
};

TEST_F(Program, TellsItsVersionAndOptionsWithoutADisplay) {
  for (const auto& [option, answer] : {std::pair{"--version", kAppVersion}, {"--help", "--content-url"}}) {
    ChildProcess game = Start({option});
    EXPECT_EQ(game.Wait(), 0) << option;
    EXPECT_THAT(game.Output(), HasSubstr(answer));
  }
}

TEST_F(Program, SaysInOneLineWhyItCannotStart) {
  // Each case pairs arguments with a text that the error must contain. 0x720 has the right shape
  // but no width, 1280x720p has a letter too many, and the last case gets as far as the missing
  // display.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--colour"}, "--colour"},
      {{"--size"}, "--size"},
      {{"--size", "1280"}, "WIDTHxHEIGHT"},
      {{"--size", "0x720"}, "WIDTHxHEIGHT"},
      {{"--size", "1280x720p"}, "WIDTHxHEIGHT"},
      {{"--content-url", "ftp://example.org"}, "content address"},
      {{"--data-dir", "/dev/null/saves"}, "not writable"},
      {{}, "display"},
  };
  for (const auto& [arguments, reason] : cases) {
    ChildProcess game = Start(arguments);
    EXPECT_EQ(game.Wait(), 1) << reason;
    // MatchesRegex has to match the whole output, so a second line or a missing line end fails
    // too.
    EXPECT_THAT(game.ErrorOutput(), AllOf(MatchesRegex("emberfolk: [^\n]+\n"), HasSubstr(reason)));
  }
}

}  // namespace
}  // namespace ember
