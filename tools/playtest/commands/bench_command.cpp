#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/disk.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"
#include "playtest/commands/command.h"

namespace ember::playtest {
namespace {

struct Floor {
  double startSeconds = 0;
  double frameMilliseconds = 0;
  double peakMegabytes = 0;
};

/// Runs a program to its end and returns what it printed.
std::string OutputOf(std::string program) {
  const TemporaryFolder folder;
  const std::string output = folder.Path() + "/output";
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  const std::array<char*, 2> arguments{program.data(), nullptr};
  pid_t child = 0;
  const int error = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);

  int status = 0;
  if (error != 0 || ::waitpid(child, &status, 0) != child || status != 0) throw std::runtime_error(program + " failed");
  return OpenFile(output, O_RDONLY).ReadAll();
}

Floor MeasureFloor() {
  const std::chrono::duration<double> startedAt = std::chrono::steady_clock::now().time_since_epoch();
  const Json report = Json::Parse(OutputOf(ProgramFolder() + "/bench-floor"), "bench-floor");
  return {.startSeconds = report.At("first_picture_at").AsNumber() - startedAt.count(),
          .frameMilliseconds = report.At("median_frame_seconds").AsNumber() * 1000,
          .peakMegabytes = report.At("peak_megabytes").AsNumber()};
}

Verdict Bench() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", false);

  const Floor floor = MeasureFloor();
  const Json::Members figures{{"floor_start_s", floor.startSeconds},
                              {"floor_frame_ms", floor.frameMilliseconds},
                              {"floor_memory_mb", floor.peakMegabytes}};
  for (const auto& [name, value] : figures) fmt::print("{:<24}{:>10.3f}\n", name, value.AsNumber());
  return {.isPassed = true, .summary = figures};
}

}  // namespace

CommandRun SetUpBench(CLI::App&) { return Bench; }

}  // namespace ember::playtest
