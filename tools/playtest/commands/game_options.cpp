/*
 * Ties the options shared by the commands that run the game to a GameOptions, and finds the last
 * shipped level by bringing a game into its town and reading the loaded configuration.
 */
#include "playtest/commands/game_options.h"

#include <CLI/CLI.hpp>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/roots/resource_root.h"
#include "platform/host/launch_options.h"
#include "playtest/puzzle/level_bot.h"

namespace ember::playtest {

// An option that is not given leaves its field alone, so defaults that a command put into the
// struct beforehand survive parsing.
void AddGameOptions(CLI::App& command, GameOptions& options) {
  command.add_option("--data-dir", options.dataFolder, "Where saves live (default: a fresh temporary folder)");
  command.add_option("--content-url", options.contentUrl, "Where content comes from (default: the bundled folder)");
  command.add_option("--trust-certificates", options.trustedCertificatesFile,
                     "Trusts the HTTPS certificates of this PEM file too, such as a development server's");
  // The text needs converting, so a callback run by the parser stores the parsed size instead of
  // the raw string.
  command.add_option_function<std::string>(
      "--size", [&options](const std::string& size) { options.size = ParseScreenSize(size); },
      "The screen's size as WxH (default: 1280x720)");
  command.add_option("--scene", options.firstScene, "Start from this scene instead of the game's first");
  // Each use takes one folder, and several need the option repeated; otherwise it would also
  // swallow positional arguments that follow it.
  command.add_option("--assets", options.extraResourceFolders, "A folder of resources that hide the shipped ones")
      ->check(CLI::ExistingDirectory)
      ->allow_extra_args(false);
  command.add_flag("--test-assets", options.usesTestResources, "Add tests/assets and what was baked from it");
  command.add_flag("--verbose", options.isVerbose, "Print the engine log's plain messages too");
  command.add_flag("--real-time", options.isPacedToRealTime,
                   "Let the game's time run no faster than the wall clock, as it must against a real server");
}

int LastShippedLevel(const GameOptions& options) {
  Playthrough game(options);
  LevelBot(game).EnterTown();
  const AssetsContext& assets = Contexts::sharedInstance().assets;
  // The pointer is used while the local game is still alive; only the number leaves this function.
  const ResourceRoot* root = assets.hasResourceRoot() ? assets.resourceRoot().value.Get() : nullptr;
  if (!root || !root->GameConfig) throw std::runtime_error("the game has no configuration that names its last level");
  // The configured value is one past the last level: 101 there gives 100.
  return root->GameConfig->Match3LevelBlock() - 1;
}

}  // namespace ember::playtest
