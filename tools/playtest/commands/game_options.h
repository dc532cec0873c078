/// The options of every command that runs the game.
#pragma once

#include "playtest/commands/command.h"
#include "playtest/playthrough.h"

namespace ember::playtest {

/// Parsing fills `options`, which must live until then.
void AddGameOptions(CLI::App& command, GameOptions& options);

/// The last level that the game ships, as its configuration says. It plays a game of its own into the town to ask.
int LastShippedLevel(const GameOptions& options);

}  // namespace ember::playtest
