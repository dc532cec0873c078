/*
 * Turns the command line into options, builds the desktop platform and the engine from them, and
 * runs the main loop until it reports the end. `ParseOptions` hands its result to `Play`, or
 * nothing when there is no game to start. Other errors are not handled along the way: an exception
 * derived from `std::exception` ends in `main` as a line on stderr and a failure code.
 */
#include <csignal>
#include <cstdlib>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/sprite_ref.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/main_loop.h"
#include "platform/host/large_code_pages.h"
#include "platform/host/launch_options.h"
#include "platform/host/locations.h"
#include "platform/host/terminal_log.h"

namespace ember {
namespace {

struct Options {
  // Stays empty unless the flag is given, which lets `Play` tell "use the default folder" from a
  // folder that was named.
  std::optional<std::string> dataFolder;
  std::string contentUrl = BundledContentUrl();
  std::string size = "1280x720";
  std::string trustedCertificatesFile;
  bool isFullscreen = false;
};

/// Nothing when the help or the version was all that was asked for.
std::optional<Options> ParseOptions(int argc, char** argv) {
  // The app keeps references to these fields, so an absent flag leaves its default in place, and
  // the record must outlive the parse.
  Options options;
  CLI::App app("Match three and bring a seaside town back to life.", "emberfolk");
  app.set_version_flag("--version", fmt::format("{} {}", kAppTitle, kAppVersion));
  app.add_option("--data-dir", options.dataFolder, "Where saves live (default: $XDG_DATA_HOME/emberfolk)")
      ->type_name("FOLDER");
  app.add_option("--content-url", options.contentUrl, "Where content comes from (default: the bundled folder)")
      ->type_name("URL");
  app.add_option("--trust-certificates", options.trustedCertificatesFile,
                 "Trusts the HTTPS certificates of this PEM file too, such as a development server's")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--size", options.size, "The window's size (default: 1280x720)")->type_name("WxH");
  app.add_flag("--fullscreen", options.isFullscreen, "Fill the screen");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& request) {
    // Prints the requested text. A wrong flag throws another kind of error, which passes this
    // handler and reaches `main`.
    app.exit(request);
    return std::nullopt;
  }
  return options;
}

void Play(const Options& options) {
  const WindowSettings window{
      .title = kAppTitle, .size = ParseScreenSize(options.size), .isFullscreen = options.isFullscreen};
  // The address and the folder are settled before the platform exists, so an exception here leaves
  // no platform to take down.
  const std::string contentUrl = CheckedContentUrl(options.contentUrl);
  const std::string dataFolder = PrepareDataFolder(options.dataFolder ? *options.dataFolder : DefaultDataFolder());

  const TerminalLog log;
  DesktopPlatform platform(window, contentUrl, options.trustedCertificatesFile);
  Engine engine(platform, {.dataFolder = dataFolder,
                           .resourceFolders = ShippedResourceFolders(),
                           .contentUrl = contentUrl,
                           .appId = kAppId,
                           .appVersion = kAppVersion});
  platform.GetDisplay().SetIcon(PictureOf(SpriteRef("app/icon")));
  StartGame();

  // Declared last and so destroyed first: the loop goes before the engine, and the engine before
  // the platform it was given.
  MainLoop loop(platform, engine);
  while (loop.RunOnce()) continue;
}

}  // namespace
}  // namespace ember

int main(int argc, char** argv) {
  // A peer that hangs up is a failed request, not the end of the game.
  std::signal(SIGPIPE, SIG_IGN);
  ember::MoveCodeOntoLargePages();
  try {
    if (const auto options = ember::ParseOptions(argc, argv)) ember::Play(*options);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "emberfolk: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
