/// The single steps by which files are changed, each of which can fail on its own and then throws `FileError`. They are
/// virtual so that a test can make any one of them fail.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ember {

/// Closes its file descriptor when it goes.
class OpenFile final {
 public:
  /// `flags` are those of open(2). A file that this creates is for its owner only.
  OpenFile(std::string path, int flags);
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  const std::string& Path() const { return _path; }
  int Descriptor() const { return _descriptor; }
  std::string ReadAll() const;
  /// Up to `length` bytes from `offset` on.
  std::string ReadPart(std::int64_t offset, std::int64_t length) const;
  /// As many bytes as `into` holds, or fewer where the file ends first, from `offset` on. Returns how many.
  std::size_t ReadPartInto(std::int64_t offset, std::span<char> into) const;

 private:
  std::string _path;
  int _descriptor;
};

class Disk {
 public:
  virtual ~Disk() = default;

  /// Makes one folder, for its owner only. That it already exists is no error.
  virtual void MakeFolder(const std::string& path);
  virtual OpenFile Open(const std::string& path, int flags);
  virtual void Write(const OpenFile& file, std::string_view bytes);
  /// Returns when the file, or the folder's list of names, would survive a power cut.
  virtual void Sync(const OpenFile& file);
  virtual void Rename(const std::string& from, const std::string& to);
  /// Removes a file or a whole folder, if there is one.
  virtual void Remove(const std::string& path);
};

}  // namespace ember
