/// Files, by their whole path. A change that fails throws `FileError`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class FileError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// Whether there is a file, not a folder, at `path`.
  virtual bool Exists(const std::string& path) const = 0;
  /// Nothing when there is no such file; throws when there is one that cannot be read.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  /// As `Read`, for `length` bytes from `offset` on; fewer where the file ends first.
  virtual std::optional<std::string> ReadPart(const std::string& path, std::int64_t offset,
                                              std::int64_t length) const = 0;
  /// As `ReadPart`, into `into`, which is as long as the part: so that a file read a part at a time can go through one
  /// buffer of the caller's. Returns how many bytes were read, or nothing when there is no such file.
  virtual std::optional<std::int64_t> ReadPartInto(const std::string& path, std::int64_t offset,
                                                   std::span<char> into) const {
    const std::optional<std::string> bytes = ReadPart(path, offset, std::ssize(into));
    if (!bytes) return std::nullopt;
    std::ranges::copy(*bytes, into.begin());
    return std::ssize(*bytes);
  }
  /// The files below `folder`, at any depth, relative to it and sorted. A missing folder has none.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;

  /// Makes the folders on the way, and leaves the old content or the new, never a part. Only the owner can read it.
  virtual void Write(const std::string& path, std::string_view bytes) = 0;
  /// For logs, where a torn last line does no harm.
  virtual void Append(const std::string& path, std::string_view bytes) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  /// Removes a file or a whole folder. Removing nothing is no error.
  virtual void Remove(const std::string& path) = 0;

  /// For files that are written on a thread of their own: returns once every write made so far is done.
  virtual void Flush() {}
  /// For files that are written on a thread of their own: why the writes that failed since the last call failed.
  virtual std::vector<std::string> TakeFailures() { return {}; }
  /// For files that are written on a thread of their own: whether a write has failed since `TakeFailures` was called.
  virtual bool HasFailures() const { return false; }
};

}  // namespace ember
