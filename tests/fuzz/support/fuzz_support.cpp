/*
 * Builds one headless engine per process, on first demand, and gives the fuzz targets its built-in
 * assets, its data folder and a way to tell a refusal from a fault. The helpers that need the
 * engine start it themselves, so targets may call them in any order. With EMBER_FUZZ_SEEDS set,
 * the hook that libFuzzer runs before the first input writes the seeds and exits, so no input is
 * tried.
 */
#include "support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <typeinfo>

#include <fmt/core.h>

#include "app/game_types.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "engine/engine.h"
#include "engine/engine_types.h"
#include "platform/headless/headless_driver.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"

namespace ember::fuzz {
namespace {

// The path in `dataFolder` is made from `folder`, so `folder` must stay declared above it.
struct Machine {
  TemporaryFolder folder;
  std::string dataFolder = folder.Path() + "/data";
  HeadlessDriver driver;
  std::unique_ptr<Engine> engine;

  Machine() {
    EngineSettings settings{.dataFolder = dataFolder,
                            .resourceFolders = ShippedResourceFolders(),
                            .contentUrl = BundledContentUrl(),
                            .appId = "org.emberfolk.fuzz",
                            .appVersion = "1.0.0"};
    engine = std::make_unique<Engine>(driver.platform, settings);
    RegisterEngineTypes(Service<TypeRegistry>());
    RegisterGameTypes(Service<TypeRegistry>());
  }
};

Machine& TheMachine() {
  // Never destroyed: libFuzzer leaves by `exit`, and the engine must not be torn down from under a target's statics.
  // Only its folder goes.
  static Machine* machine = [] {
    auto* made = new Machine();
    // Registered once the machine is made, so at exit the call to TheMachine finds it instead of
    // starting another.
    std::atexit([] { std::filesystem::remove_all(TheMachine().folder.Path()); });
    return made;
  }();
  return *machine;
}

}  // namespace

void StartEngine() { TheMachine(); }

std::string ShippedFile(std::string_view path) {
  StartEngine();
  return BuiltInAssets().ReadFile(path).value_or("");
}

// Needs no engine. A file that does not open yields no characters, hence an empty string.
std::string ContentFile(std::string_view path) {
  std::ifstream file(ShareFolder() + "/content/" + std::string(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> ShippedFiles(std::string_view folder) {
  StartEngine();
  return BuiltInAssets().ListFiles(folder);
}

const std::string& DataFolder() { return TheMachine().dataFolder; }

bool Reads(const std::function<void()>& read) {
  try {
    read();
    return true;
  } catch (const EngineError&) {
    return false;
  } catch (const std::exception& error) {
    // An EngineError was caught above, so only other standard exceptions arrive here. Fault does
    // not return, so this branch needs no result.
    Fault(fmt::format("{} without a place in the data: {}", TypeName(typeid(error)), error.what()));
  }
}

void Fault(std::string_view complaint) {
  fmt::print(stderr, "FAULT: {}\n", complaint);
  std::abort();
}

LoggedComplaints::LoggedComplaints() {
  EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
    if (line.kind != LogKind::Message) ++_count;
  });
}

}  // namespace ember::fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* folder = std::getenv("EMBER_FUZZ_SEEDS");
  if (!folder) return 0;
  std::filesystem::create_directories(folder);
  int count = 0;
  for (const std::string& seed : ember::fuzz::Seeds()) {
    // Names run seed_000, seed_001 and so on; after seed_999 they just grow a digit.
    std::ofstream(fmt::format("{}/seed_{:03}", folder, count++), std::ios::binary) << seed;
  }
  fmt::print("{} seeds in {}\n", count, folder);
  std::exit(0);
}
