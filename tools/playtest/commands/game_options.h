/// The options of every command that runs the game.
#pragma once

#include "playtest/commands/command.h"
#include "playtest/playthrough.h"

namespace ember::playtest {

/// Parsing fills `options`, which must live until then.
void AddGameOptions(CLI::App& command, GameOptions& options);

}  // namespace ember::playtest
