/// Real files. `Write` fills a temporary file, syncs it and renames it over the old one.
#pragma once

#include "platform/file_system.h"
#include "platform/host/disk.h"

namespace ember {

// Holds no state but the reference to `Disk`. Reads open files directly, so replacing the `Disk`
// affects the changes and not the reads.
class DiskFiles final : public FileSystem {
 public:
  // Keeps a reference: `disk` must outlive this object.
  explicit DiskFiles(Disk& disk) : _disk(disk) {}

  bool Exists(const std::string& path) const override;
  std::optional<std::string> Read(const std::string& path) const override;
  std::optional<std::string> ReadPart(const std::string& path, std::int64_t offset, std::int64_t length) const override;
  // Nothing means there is no regular file; 0 means there is one but it has no bytes at `offset`.
  std::optional<std::int64_t> ReadPartInto(const std::string& path, std::int64_t offset,
                                           std::span<char> into) const override;
  std::vector<std::string> List(const std::string& folder) const override;

  void Write(const std::string& path, std::string_view bytes) override;
  void Append(const std::string& path, std::string_view bytes) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override { _disk.Remove(path); }

 private:
  // Makes the missing folders that lead to `path`, but not `path` itself.
  void MakeFoldersAbove(const std::string& path);

  Disk& _disk;
};

}  // namespace ember
