/*
 * Turns option texts into values the game can start with, or throws a message for the user. The
 * data folder is tested by really creating and removing a file in it.
 */
#include "platform/host/launch_options.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "platform/host/disk_files.h"
#include "platform/host/parsed_url.h"

namespace ember {
namespace {

constexpr int kShortestSide = 200;
constexpr int kLongestSide = 8192;

bool ReadSide(std::string_view text, int& side) {
  // Text that is no number becomes 0, which is below the shortest side and so fails the same range
  // check.
  side = ParseNumber<int>(text).value_or(0);
  return side >= kShortestSide && side <= kLongestSide;
}

}  // namespace

Vec2i ParseScreenSize(std::string_view text) {
  // "1280x720" splits at index 4 into 1280 and 720.
  const std::size_t cross = text.find('x');
  Vec2i size;
  if (cross != text.npos && ReadSide(text.substr(0, cross), size.x) && ReadSide(text.substr(cross + 1), size.y)) {
    return size;
  }
  throw std::runtime_error(
      fmt::format("\"{}\" is no size: give WIDTHxHEIGHT, each from {} to {}", text, kShortestSide, kLongestSide));
}

std::string CheckedContentUrl(std::string url) {
  if (!ParseUrl(url)) throw std::runtime_error("the content address must be a valid http://, https:// or file:// one");
  if (!url.ends_with('/')) url += '/';
  return url;
}

std::string PrepareDataFolder(const std::string& folder) {
  if (folder.empty()) throw std::runtime_error("the data folder has no name");
  // Made absolute so that a later change of the working directory does not move the folder.
  const std::filesystem::path path = std::filesystem::absolute(folder);
  const std::string probe = path / ".write-test";
  Disk disk;
  try {
    // `Append` makes the missing folders above the probe, and so the data folder itself.
    DiskFiles(disk).Append(probe, ".");
    disk.Remove(probe);
  } catch (const FileError& error) {
    throw std::runtime_error(fmt::format("the data folder is not writable ({})", error.what()));
  }
  return path;
}

}  // namespace ember
