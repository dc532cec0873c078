/*
 * Binds one subcommand's arguments and returns a closure that later parses the script, plays it in
 * a new game and passes only when no error was counted.
 */
#include <CLI/CLI.hpp>
#include <fcntl.h>

#include "platform/host/disk.h"
#include "playtest/commands/game_options.h"
#include "playtest/script/script.h"
#include "playtest/script/steps.h"

namespace ember::playtest {

CommandRun SetUpScript(CLI::App& command) {
  struct Options {
    std::string file;
    GameOptions game;
  };
  // Parsing fills these fields after this function has returned, so the returned closure shares
  // ownership to keep them alive.
  const auto options = std::make_shared<Options>();
  command.add_option("file", options->file, "The script")->required();
  AddGameOptions(command, options->game);
  command.footer(DescribeSteps());

  return [options] {
    const Script script = ParseScript(OpenFile(options->file, O_RDONLY).ReadAll(), options->file);
    Playthrough game(options->game);
    const ScriptResult result = RunScript(script, game);
    return Verdict{.isPassed = result.errors == 0,
                   .summary = Json::Members{{"steps", result.steps}, {"errors", result.errors}}};
  };
}

}  // namespace ember::playtest
