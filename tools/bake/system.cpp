/*
 * Turns file, process, thread and lock calls into operations that either finish or throw. Files
 * travel as whole strings, and a program's output comes back through one pipe that is drained
 * before the child is reaped. The parallel loop shares one counter among its threads and throws
 * the collected messages once all of them have been joined. The folder lock lasts as long as one
 * open descriptor.
 */
#include "bake/system.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ember::bake {
namespace {

std::string ReadToEnd(int descriptor) {
  std::string text;
  std::array<char, 4096> buffer;
  for (;;) {
    // A read that a signal interrupts is tried again; end of input and other errors both end the
    // loop with the text so far.
    const ssize_t count = read(descriptor, buffer.data(), buffer.size());
    if (count > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      return text;
    }
  }
}

}  // namespace

std::string ReadFile(const Path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

void WriteFile(const Path& file, std::string_view bytes) {
  if (exists(file) && file_size(file) == bytes.size() && ReadFile(file) == bytes) return;
  create_directories(file.parent_path());
  // The partial file lies in the same folder, so the rename replaces the target at once and a
  // reader sees either the old bytes or the new.
  const Path partial = file.string() + ".partial";
  std::ofstream stream(partial, std::ios::binary);
  stream << bytes;
  // Closing flushes what is still buffered, so the check must come after it to notice a late write
  // error.
  stream.close();
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  rename(partial, file);
}

std::vector<Path> ListFiles(const Path& folder) {
  std::vector<Path> files;
  if (!is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

std::string RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  std::array<int, 2> ends{};
  // Without O_CLOEXEC, a program started at the same time by another thread could inherit the
  // write end and hold back the end of input. The copies made by dup2 stay open in the child.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
  const auto [readEnd, writeEnd] = ends;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, writeEnd, STDERR_FILENO);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent keeps its own write end open, the read below would never reach the end.
  close(writeEnd);
  // Reading comes before waiting, because a child that fills the pipe blocks until somebody reads.
  std::string printed = ReadToEnd(readEnd);
  close(readEnd);
  if (failure != 0) throw std::system_error(failure, std::generic_category(), "cannot start " + arguments[0]);

  int status = -1;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (status != 0) throw std::runtime_error(arguments[0] + " failed: " + printed);
  return printed;
}

void InParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        job(index);
      } catch (const std::exception& error) {
        errors[index] = error.what();
      }
    }
  };
  std::vector<std::jthread> workers;
  // The calling thread works too: 20 jobs on 8 cores start 7 threads. If the core count is unknown
  // it is 0, and the caller does everything.
  while (workers.size() + 1 < std::min<std::size_t>(count, std::thread::hardware_concurrency())) {
    workers.emplace_back(work);
  }
  work();
  // Destroying the threads joins them, so the errors are complete before they are read.
  workers.clear();

  std::string report;
  for (const std::string& error : errors) {
    if (!error.empty()) report += (report.empty() ? "" : "\n") + error;
  }
  if (!report.empty()) throw std::runtime_error(report);
}

FolderLock::FolderLock(const Path& folder) {
  _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_descriptor >= 0 && flock(_descriptor, LOCK_EX) == 0) return;
  // Saved first because close may overwrite errno.
  const int failure = errno;
  if (_descriptor >= 0) close(_descriptor);
  throw std::system_error(failure, std::generic_category(), "cannot lock " + folder.string());
}

FolderLock::~FolderLock() { close(_descriptor); }

}  // namespace ember::bake
