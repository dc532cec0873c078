/*
 * Publishes one bundle from the command line. main fills an Options value, and Run sets up a
 * headless platform and an engine around the single call to Publish, which finds its files, types
 * and paths through them. The setup therefore has to be complete before that call. The result goes
 * to standard output; an exception becomes a message on standard error and the exit status 1.
 */
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/game.h"
#include "app/game_types.h"
#include "engine/data/json_mapper.h"
#include "engine/engine.h"
#include "engine/engine_types.h"
#include "foundation/content/content_paths.h"
#include "pack_bundle/publish.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/locations.h"
#include "platform/host/system_clocks.h"
#include "platform/host/temporary_folder.h"

namespace ember::pack_bundle {
namespace {

struct Options {
  std::string folder;
  std::string content = "content";
  std::string target;
  bool isDev = false;
};

void Run(const Options& options) {
  HeadlessPlatform platform;
  const SystemClocks clocks;
  // The headless platform has clocks of its own. They are set to the host's time and offset before
  // the engine is constructed.
  platform.clocks.SetUnixMilliseconds(clocks.UnixMilliseconds());
  platform.clocks.SetUtcOffsetSeconds(clocks.UtcOffsetSeconds(clocks.UnixMilliseconds()));

  // Declared before the engine and so destroyed after it: the engine has its data folder for as
  // long as it lives.
  const TemporaryFolder data;
  // The content address is the plain folder from --content, as Publish requires.
  const Engine engine(platform, {.dataFolder = data.Path(),
                                 .resourceFolders = ShippedResourceFolders(),
                                 .contentUrl = options.content,
                                 .appVersion = kAppVersion});
  // Publish loads "version.json" as an asset and converts the manifest from and to JSON, so the
  // types must be registered first.
  RegisterEngineTypes(Service<TypeRegistry>());
  RegisterGameTypes(Service<TypeRegistry>());
  *ContentPaths::IsDevContent = options.isDev;

  const Published published = Publish(options.folder, options.target);
  // The path stands alone on the first line, and the build follows as JSON.
  fmt::print("{}\n{}\n", published.path, ToJson(published.build));
}

}  // namespace
}  // namespace ember::pack_bundle

int main(int argc, char** argv) {
  // Setting up the options can throw too, and nothing may leave main.
  try {
    ember::pack_bundle::Options options;
    CLI::App app("Checks a folder, and publishes it as a bundle with its companion file and its manifest entry.");
    app.add_option("folder", options.folder, "The bundle's files, with its version.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--content", options.content, "The folder that the content server serves")->capture_default_str();
    app.add_option("--target", options.target, "The app version that it is for; by default its MinVersionApp");
    app.add_flag("--dev", options.isDev, "Publish to the development folder");
    CLI11_PARSE(app, argc, argv);
    ember::pack_bundle::Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pack-bundle: %s\n", error.what());
    return 1;
  }
}
