/// Files whose whole writes can be done on a thread of their own, so that a save does not hold up the picture.
///
/// While writing behind, `Write`, `Append` and `Rename` queue the change and return; one thread makes the changes
/// through the files below, one after another in the order in which they came, so each file is still the old content
/// or the new and a file that depends on another, such as a save on its key, never reaches the disk before it. Until a
/// write is done, reading, testing or measuring its file answers with what was queued last; a file that a queued
/// append or renaming touches is read once the queue is written. `Remove` waits for what is queued before it to be
/// written, and `List` for what is queued below its folder. A change that fails is kept and told by
/// `TakeFailures`; the file then holds its old content, and so do those of every write queued after it, and of those
/// made until the failure is taken: the disk is left as a cut of the power at the failed write would leave it, and no
/// file reaches it without those it depends on. Going, it writes what is still queued first.
///
/// Switched off, as a test's machine is unless it asks, each call simply goes through to the files below.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace ember {

class WriteBehindFiles final : public FileSystem {
 public:
  explicit WriteBehindFiles(FileSystem& files, bool isWritingBehind = true);
  WriteBehindFiles(const WriteBehindFiles&) = delete;
  WriteBehindFiles& operator=(const WriteBehindFiles&) = delete;
  ~WriteBehindFiles() override;

  /// Switching off first writes what is queued.
  void SetWritingBehind(bool isWritingBehind);
  /// Returns once every write queued so far is done.
  void Flush() override;
  /// Why the writes done behind since the last call failed, oldest first. Writes are taken again from then on.
  std::vector<std::string> TakeFailures() override;
  bool HasFailures() const override;

  bool Exists(const std::string& path) const override;
  std::optional<std::string> Read(const std::string& path) const override;
  std::optional<std::string> ReadPart(const std::string& path, std::int64_t offset, std::int64_t length) const override;
  std::optional<std::int64_t> ReadPartInto(const std::string& path, std::int64_t offset,
                                           std::span<char> into) const override;
  std::vector<std::string> List(const std::string& folder) const override;

  void Write(const std::string& path, std::string_view bytes) override;
  void Append(const std::string& path, std::string_view bytes) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;

 private:
  enum class Change { Write, Append, Rename };
  struct QueuedWrite {
    Change change = Change::Write;
    std::string path;
    std::shared_ptr<const std::string> bytes;
    /// Where a renaming goes.
    std::string to;
  };
  /// The newest bytes queued for a path, and how many writes of it are queued.
  struct Pending {
    std::shared_ptr<const std::string> bytes;
    int writes = 0;
  };

  void WriteQueued();
  /// Queues a change that is no whole write: the files that it touches are read only once it is made.
  void Queue(QueuedWrite change);
  void Make(const QueuedWrite& change);
  /// Nothing when no write of `path` is queued. Waits for the queue to be written first when a queued append or
  /// renaming touches `path`.
  std::shared_ptr<const std::string> PendingBytes(const std::string& path) const;
  void WaitUntilWritten() const;

  FileSystem& _files;
  bool _isWritingBehind = false;
  mutable std::mutex _mutex;
  /// Wakes the writer when a write comes or it is to stop, and those who wait when the queue is empty.
  mutable std::condition_variable _changed;
  /// The first is the one being written; it leaves the queue once it is done.
  std::deque<QueuedWrite> _queue;
  std::map<std::string, Pending, std::less<>> _pending;
  /// The paths that queued appends and renamings touch, with how many of them touch each.
  std::map<std::string, int, std::less<>> _touched;
  std::vector<std::string> _failures;
  /// Lets the game thread ask after failures in every tick without taking the lock.
  std::atomic<bool> _hasFailures = false;
  /// From a failure until it is taken, writes are refused.
  bool _isRefusing = false;
  bool _isStopping = false;
  std::thread _writer;
};

}  // namespace ember
