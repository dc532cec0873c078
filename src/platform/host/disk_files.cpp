/*
 * Implements the game's file access on real paths. Reads look at the path's status first, so that
 * a missing file gives an empty result while one that cannot be examined throws. Changes go
 * through `Disk`, one step at a time, after any missing parent folders are made. `Write` relies on
 * its order: fill a temporary file, sync it, rename it over the target, then sync the folder.
 */
#include "platform/host/disk_files.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

namespace ember {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnfinishedSuffix = ".unfinished";

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  // A bare name such as "save.dat" has an empty parent, which stands for the current folder. "/"
  // and "." give themselves, which is what ends the recursion in `MakeFoldersAbove`.
  return folder.empty() ? "." : folder.string();
}

}  // namespace

bool DiskFiles::Exists(const std::string& path) const {
  std::error_code ignored;
  // Folders, missing paths and paths that cannot be examined all give false.
  return fs::is_regular_file(path, ignored);
}

std::optional<std::string> DiskFiles::Read(const std::string& path) const {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A file that cannot even be looked at must not pass for a missing one: the caller would start afresh over it.
  if (!fs::status_known(status)) throw FileError(fmt::format("cannot read {}: {}", path, error.message()));
  // "Not found" is a known status even though `error` is set, so a missing file, like a folder,
  // arrives here and gives nothing.
  if (!fs::is_regular_file(status)) return std::nullopt;
  return OpenFile(path, O_RDONLY).ReadAll();
}

std::optional<std::string> DiskFiles::ReadPart(const std::string& path, std::int64_t offset,
                                               std::int64_t length) const {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::status_known(status)) throw FileError(fmt::format("cannot read {}: {}", path, error.message()));
  if (!fs::is_regular_file(status)) return std::nullopt;
  return OpenFile(path, O_RDONLY).ReadPart(offset, length);
}

std::optional<std::int64_t> DiskFiles::ReadPartInto(const std::string& path, std::int64_t offset,
                                                    std::span<char> into) const {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::status_known(status)) throw FileError(fmt::format("cannot read {}: {}", path, error.message()));
  if (!fs::is_regular_file(status)) return std::nullopt;
  return static_cast<std::int64_t>(OpenFile(path, O_RDONLY).ReadPartInto(offset, into));
}

std::vector<std::string> DiskFiles::List(const std::string& folder) const {
  std::vector<std::string> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  // The `error` overloads do not throw; a failure ends the loop and is reported below it, so a
  // partial list is never returned.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (Exists(entry->path()) && !entry->path().native().ends_with(kUnfinishedSuffix)) {
      // Names are relative to `folder`: "/data/a/b.txt" listed from "/data" is "a/b.txt".
      files.push_back(entry->path().lexically_relative(folder));
    }
  }
  if (error) throw FileError(fmt::format("cannot list {}: {}", folder, error.message()));
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::ranges::sort(files);
  return files;
}

void DiskFiles::Write(const std::string& path, std::string_view bytes) {
  MakeFoldersAbove(path);
  // The process id keeps two copies of the game from filling the same temporary file.
  const std::string temporary = fmt::format("{}.{}{}", path, ::getpid(), kUnfinishedSuffix);
  try {
    // The temporary file lies beside its target, so the rename stays within one file system.
    // O_TRUNC empties a leftover of the same name, and O_NOFOLLOW makes the open fail if that name
    // is a symbolic link.
    const OpenFile file = _disk.Open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    _disk.Write(file, bytes);
    // Must come before the rename: otherwise a power cut could leave the final name pointing at
    // contents that never reached the disk.
    _disk.Sync(file);
    // Also syncs the folder. If only that last sync fails, the new contents are already in place,
    // and the removal below finds nothing to remove.
    Rename(temporary, path);
  } catch (const FileError&) {
    try {
      _disk.Remove(temporary);
    } catch (const FileError&) {
      // The first error is the one to report, and `List` hides what is left behind.
    }
    throw;
  }
}

void DiskFiles::Append(const std::string& path, std::string_view bytes) {
  MakeFoldersAbove(path);
  // Writes in place, without a temporary file or a sync. The opened file lives until the end of
  // the statement, so it is closed after the write.
  _disk.Write(_disk.Open(path, O_WRONLY | O_CREAT | O_APPEND), bytes);
}

void DiskFiles::Rename(const std::string& from, const std::string& to) {
  MakeFoldersAbove(to);
  _disk.Rename(from, to);
  // The new name is an entry in this folder, so the folder itself has to be synced for the rename
  // to last.
  _disk.Sync(OpenFile(FolderOf(to), O_RDONLY | O_DIRECTORY));
}

// Works from the outermost missing folder inwards: for "/d/a/b/f" with only "/d" present it makes
// "/d/a", then "/d/a/b".
void DiskFiles::MakeFoldersAbove(const std::string& path) {
  const std::string folder = FolderOf(path);
  std::error_code ignored;
  if (folder == path || fs::exists(folder, ignored)) return;
  MakeFoldersAbove(folder);
  _disk.MakeFolder(folder);
}

}  // namespace ember
