/*
 * Sets up every subcommand on one parser, lets the arguments choose one, and runs the closure that
 * its setup returned. The closure's verdict becomes a JSON line on standard output and the exit
 * status. A failure in parsing or in the run is told on standard error and still ends in a JSON
 * line, which counts one error.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "platform/host/large_code_pages.h"
#include "playtest/commands/command.h"

namespace ember::playtest {
namespace {

struct Command {
  const char* name;
  const char* description;
  CommandRun (*setUp)(CLI::App&);
};

constexpr Command kCommands[] = {
    {"script", "Play the lines of a script file", SetUpScript},
    {"levels", "Let a bot play levels, and count its wins", SetUpLevels},
    {"replays", "Record a game on each level and play it back in another process", SetUpReplays},
    {"play-replay", "Play one recording back, for replays", SetUpPlayReplay},
    {"campaign",
     "Play the story from a first start to its last task, by touches alone, quitting and starting again along the way",
     SetUpCampaign},
    {"chapter-save", "Play the story to the start of a day and store the game there for the cheat window",
     SetUpChapterSave},
    {"monkey", "Touch, drag, go back, leave and kill the game at random, and check that play is still possible",
     SetUpMonkey},
    {"bench", "Measure speed and memory", SetUpBench},
    {"bench-game", "Measure the game, for bench", SetUpBenchGame},
};

int Conclude(const Verdict& verdict) {
  fmt::print("{}\n", verdict.summary.Dump());
  return verdict.isPassed ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Run(int argc, char** argv) {
  CLI::App app("Plays the real game without a window. The last line of output is one JSON object.", "playtest");
  // Exactly one, so that front() below has an element.
  app.require_subcommand(1);
  std::map<std::string, CommandRun> runs;
  for (const Command& command : kCommands) {
    // Setup runs for all commands before parsing, so it may only bind options; the work belongs in
    // the returned closure.
    runs[command.name] = command.setUp(*app.add_subcommand(command.name, command.description));
  }

  try {
    app.parse(argc, argv);
    return Conclude(runs.at(app.get_subcommands().front()->get_name())());
  } catch (const CLI::Success& request) {
    // A request for help arrives as an exception that also derives from std::exception, so this
    // handler has to come first; exit prints the text and returns zero.
    return app.exit(request);
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return Conclude({.isPassed = false, .summary = Json::Members{{"errors", 1}}});
  }
}

}  // namespace
}  // namespace ember::playtest

int main(int argc, char** argv) {
  ember::MoveCodeOntoLargePages();
  // A write to a pipe whose reader has gone then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  // Progress and the engine log stay in order when both go into one pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Setting up the commands, and the last line after a failure, can throw too, and nothing may leave main.
  try {
    return ember::playtest::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "playtest: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
