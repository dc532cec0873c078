/// What baking asks of the machine: whole files, other programs and all the cores. Every failure is an exception.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ember::bake {

using Path = std::filesystem::path;

std::string ReadFile(const Path& file);

/// Creates the folder if need be and replaces the file in one step. A file that already has these bytes is left alone.
void WriteFile(const Path& file, std::string_view bytes);

/// The files at any depth under `folder`, sorted and without hidden ones; none if there is no such folder.
std::vector<Path> ListFiles(const Path& folder);

/// Runs a program from PATH, without a shell, and returns all that it printed.
std::string RunProgram(std::vector<std::string> arguments);

/// Calls `job` with each index below `count`, on all cores. If some fail, the rest still run and the errors are joined.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& job);

/// Calls `work`, putting `place` in front of any error from it.
auto At(const std::string& place, auto&& work) {
  try {
    return work();
  } catch (const std::exception& error) {
    throw std::runtime_error(place + ": " + error.what());
  }
}

/// Waits until no other process holds the lock on `folder`, and holds it while it lives.
class FolderLock final {
 public:
  explicit FolderLock(const Path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int _descriptor;
};

}  // namespace ember::bake
