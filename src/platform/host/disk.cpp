/*
 * Wraps the POSIX file calls so that a failure surfaces as `FileError` naming the step, the path
 * and the system's reason. An `OpenFile` owns one descriptor from constructor to destructor and
 * does the reading, while `Disk` borrows it to write and sync. Reads and writes repeat until the
 * work is done, since the system may move fewer bytes than asked or be interrupted by a signal
 * (EINTR).
 */
#include "platform/host/disk.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace ember {
namespace {

// The default `error` is evaluated at the call, so call this straight after the failed system
// call, before anything else can change `errno`.
[[noreturn]] void Fail(std::string_view verb, const std::string& path, int error = errno) {
  throw FileError(fmt::format("cannot {} {}: {}", verb, path, std::generic_category().message(error)));
}

}  // namespace

// `_path` is declared before `_descriptor`, so it is already filled when open(2) reads it. If the
// open fails, the constructor throws and the destructor does not run, so no negative descriptor is
// ever closed.
OpenFile::OpenFile(std::string path, int flags)
    : _path(std::move(path)), _descriptor(::open(_path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
  if (_descriptor < 0) Fail("open", _path);
}

OpenFile::~OpenFile() { ::close(_descriptor); }

std::string OpenFile::ReadAll() const {
  std::string bytes;
  // The size is only a hint to save reallocations; the loop reads until the end whatever fstat
  // says.
  if (struct stat status{}; ::fstat(_descriptor, &status) == 0) bytes.reserve(status.st_size);
  std::array<char, 1 << 16> block;
  while (true) {
    const ssize_t count = ::read(_descriptor, block.data(), block.size());
    if (count == 0) return bytes;
    if (count > 0) {
      bytes.append(block.data(), count);
    } else if (errno != EINTR) {
      Fail("read", _path);
    }
  }
}

std::string OpenFile::ReadPart(std::int64_t offset, std::int64_t length) const {
  // A negative length counts as zero.
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)), '\0');
  // Cuts off what the file could not fill: 100 bytes asked from offset 90 of a 120-byte file leave
  // 30.
  bytes.resize(ReadPartInto(offset, bytes));
  return bytes;
}

std::size_t OpenFile::ReadPartInto(std::int64_t offset, std::span<char> into) const {
  std::size_t done = 0;
  while (done < into.size()) {
    // pread takes its own offset and leaves the descriptor's position alone, so it does not
    // disturb `ReadAll`.
    const ssize_t count = ::pread(_descriptor, into.data() + done, into.size() - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (count == 0) break;
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (errno != EINTR) {
      Fail("read", _path);
    }
  }
  return done;
}

void Disk::MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("create", path);
}

// `OpenFile` can be neither copied nor moved; the braces construct it directly in the caller's
// object.
OpenFile Disk::Open(const std::string& path, int flags) { return {path, flags}; }

void Disk::Write(const OpenFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(file.Descriptor(), bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(count);
    } else if (errno != EINTR) {
      Fail("write", file.Path());
    }
  }
}

void Disk::Sync(const OpenFile& file) {
  // Some file systems cannot sync a folder, and say so with EINVAL.
  if (::fsync(file.Descriptor()) != 0 && errno != EINVAL) Fail("sync", file.Path());
}

void Disk::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename", from);
}

void Disk::Remove(const std::string& path) {
  std::error_code error;
  // A path that does not exist sets no error here, so removing it twice is fine.
  std::filesystem::remove_all(path, error);
  if (error) Fail("remove", path, error.value());
}

}  // namespace ember
