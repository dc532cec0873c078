/// The error reports that games send. Given a folder, each one is written there as two files under the next free
/// number: "N.txt", the error with its stack trace and what the game said of the device and its log, and "N.replay",
/// the replay of the level as the game recorded it, which the game can play back. Without a folder they are dropped.
/// It has no lock of its own.
#pragma once

#include <optional>
#include <string>

#include "platform/host/disk.h"
#include "platform/host/disk_files.h"
#include "protocol/pellandor.pb.h"

namespace ember::devserver {

class ErrorReports final {
 public:
  /// Numbers the new reports after those that `folder` already holds.
  explicit ErrorReports(std::optional<std::string> folder = std::nullopt);
  ErrorReports(const ErrorReports&) = delete;
  ErrorReports& operator=(const ErrorReports&) = delete;

  void Add(const protowire::SendLogRequest& report);

 private:
  std::optional<std::string> _folder;
  int _count = 0;
  Disk _disk;
  DiskFiles _files{_disk};
};

}  // namespace ember::devserver
