/// The commands of `playtest`. A new one is a file in this folder, a line here and a line in main.cpp's table.
#pragma once

#include <functional>

#include "engine/data/json.h"

namespace CLI {
class App;
}

namespace ember::playtest {

struct Verdict {
  bool isPassed = false;
  /// One object, printed as the last line.
  Json summary;
};

/// Does the work, after the command line has been parsed.
using CommandRun = std::function<Verdict()>;

// Each declares its command's options.
CommandRun SetUpScript(CLI::App& command);
CommandRun SetUpBench(CLI::App& command);
/// The other half of `bench`: the game's figures, in a process of their own.
CommandRun SetUpBenchGame(CLI::App& command);
CommandRun SetUpLevels(CLI::App& command);
CommandRun SetUpReplays(CLI::App& command);
/// Plays the whole story from a first start.
CommandRun SetUpCampaign(CLI::App& command);
/// Plays the story to the start of a day and writes the game there as a stored chapter of the cheat window.
CommandRun SetUpChapterSave(CLI::App& command);
/// Plays at random, and checks that play is still possible.
CommandRun SetUpMonkey(CLI::App& command);
/// The other half of `replays`: plays one recording back.
CommandRun SetUpPlayReplay(CLI::App& command);

}  // namespace ember::playtest
