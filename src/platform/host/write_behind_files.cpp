/*
 * Queues file changes under one mutex for a single writer thread, which carries them out in order
 * through `_files` with the lock released. Whole writes also leave their bytes in `_pending`, so
 * that readers are answered from memory; the paths of appends and renamings are counted in
 * `_touched`, and a reader of such a path waits for the queue to empty. A failed change empties
 * the queue and makes `Write` and `Queue` refuse until `TakeFailures` is called. The writer and
 * the waiting callers share one condition variable, so a change of state has to wake them all.
 */
#include "platform/host/write_behind_files.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace ember {

WriteBehindFiles::WriteBehindFiles(FileSystem& files, bool isWritingBehind) : _files(files) {
  // Done in the body, once every member exists, since the thread that this may start uses the
  // mutex and the queue at once.
  SetWritingBehind(isWritingBehind);
}

WriteBehindFiles::~WriteBehindFiles() {
  {
    const std::scoped_lock lock(_mutex);
    // Set under the lock, so that the writer cannot test its condition, miss the flag and then
    // sleep through the notification.
    _isStopping = true;
  }
  _changed.notify_all();
  if (_writer.joinable()) _writer.join();
}

void WriteBehindFiles::SetWritingBehind(bool isWritingBehind) {
  // Direct calls must not overtake queued ones, so the queue empties before the flag changes.
  if (!isWritingBehind) WaitUntilWritten();
  _isWritingBehind = isWritingBehind;
  // Switching off leaves the thread asleep on its empty queue; switching on again finds it
  // joinable and starts no second one.
  if (_isWritingBehind && !_writer.joinable()) _writer = std::thread([this] { WriteQueued(); });
}

void WriteBehindFiles::Flush() { WaitUntilWritten(); }

std::vector<std::string> WriteBehindFiles::TakeFailures() {
  if (!_hasFailures.load(std::memory_order_acquire)) return {};
  const std::scoped_lock lock(_mutex);
  // Flag, refusal and list are reset in one locked section: a write refused in between would add a
  // message that no flag announces.
  _hasFailures.store(false, std::memory_order_relaxed);
  _isRefusing = false;
  return std::exchange(_failures, {});
}

bool WriteBehindFiles::HasFailures() const { return _hasFailures.load(std::memory_order_acquire); }

bool WriteBehindFiles::Exists(const std::string& path) const {
  return PendingBytes(path) != nullptr || _files.Exists(path);
}

std::optional<std::string> WriteBehindFiles::Read(const std::string& path) const {
  // The shared pointer keeps the bytes alive without the lock, even if the writer erases the entry
  // while they are copied.
  if (const auto bytes = PendingBytes(path)) return *bytes;
  return _files.Read(path);
}

std::optional<std::string> WriteBehindFiles::ReadPart(const std::string& path, std::int64_t offset,
                                                      std::int64_t length) const {
  if (const auto bytes = PendingBytes(path)) {
    const auto size = static_cast<std::int64_t>(bytes->size());
    // Both ends are clamped, so `substr` cannot throw: of 10 bytes, offset 8 and length 5 give the
    // last 2, and offset 12 gives none.
    const std::int64_t from = std::clamp<std::int64_t>(offset, 0, size);
    return bytes->substr(static_cast<std::size_t>(from),
                         static_cast<std::size_t>(std::clamp<std::int64_t>(length, 0, size - from)));
  }
  return _files.ReadPart(path, offset, length);
}

std::optional<std::int64_t> WriteBehindFiles::ReadPartInto(const std::string& path, std::int64_t offset,
                                                           std::span<char> into) const {
  // A file waiting to be written is read as its bytes are, a part at a time.
  if (PendingBytes(path)) return FileSystem::ReadPartInto(path, offset, into);
  return _files.ReadPartInto(path, offset, into);
}

std::vector<std::string> WriteBehindFiles::List(const std::string& folder) const {
  std::unique_lock lock(_mutex);
  // The slash keeps neighbours apart: for `saves`, the prefix matches `saves/a` but not
  // `saves2/a`.
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  const auto isBelow = [&](const std::string& path) { return path.starts_with(prefix); };
  // Only what is queued below the folder can change what it holds: the game's resources, say, are listed at once.
  _changed.wait(lock, [&] {
    return std::ranges::none_of(_queue, [&](const QueuedWrite& queued) {
      return isBelow(queued.path) || (queued.change == Change::Rename && isBelow(queued.to));
    });
  });
  lock.unlock();
  return _files.List(folder);
}

void WriteBehindFiles::Write(const std::string& path, std::string_view bytes) {
  if (!_isWritingBehind) return _files.Write(path, bytes);
  // The view is the caller's, so its bytes are copied, before the lock is taken. The queue and
  // `_pending` share this one copy.
  auto shared = std::make_shared<const std::string>(bytes);
  {
    const std::scoped_lock lock(_mutex);
    if (_isRefusing) {
      _failures.push_back(path + " was not written, as a write before it had failed");
      return;
    }
    Pending& pending = _pending[path];
    pending.bytes = shared;
    // With two writes of a path queued, the first to finish takes the count from 2 to 1 and the
    // newer bytes stay readable; the second removes the entry.
    ++pending.writes;
    _queue.push_back({.path = path, .bytes = std::move(shared)});
  }
  _changed.notify_all();
}

void WriteBehindFiles::Append(const std::string& path, std::string_view bytes) {
  if (!_isWritingBehind) return _files.Append(path, bytes);
  Queue({.change = Change::Append, .path = path, .bytes = std::make_shared<const std::string>(bytes)});
}

void WriteBehindFiles::Rename(const std::string& from, const std::string& to) {
  if (!_isWritingBehind) return _files.Rename(from, to);
  Queue({.change = Change::Rename, .path = from, .to = to});
}

void WriteBehindFiles::Queue(QueuedWrite change) {
  {
    const std::scoped_lock lock(_mutex);
    if (_isRefusing) {
      _failures.push_back(change.path + " was not changed, as a write before it had failed");
      return;
    }
    // Counted before the move below, which may leave the paths in `change` empty.
    ++_touched[change.path];
    if (change.change == Change::Rename) ++_touched[change.to];
    _queue.push_back(std::move(change));
  }
  _changed.notify_all();
}

void WriteBehindFiles::Make(const QueuedWrite& change) {
  switch (change.change) {
    case Change::Write:
      return _files.Write(change.path, *change.bytes);
    case Change::Append:
      return _files.Append(change.path, *change.bytes);
    case Change::Rename:
      return _files.Rename(change.path, change.to);
  }
}

void WriteBehindFiles::Remove(const std::string& path) {
  // A removal is not queued; without the wait, an earlier write could bring the file back after
  // it.
  WaitUntilWritten();
  _files.Remove(path);
}

void WriteBehindFiles::WriteQueued() {
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _isStopping || !_queue.empty(); });
    if (_queue.empty()) return;
    // Copied, with the original left at the front: an empty queue has to mean that nothing is
    // under way, as `WaitUntilWritten` relies on it.
    const QueuedWrite next = _queue.front();
    lock.unlock();
    std::optional<std::string> failure;
    try {
      Make(next);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    lock.lock();
    if (failure) {
      // What came after may depend on what failed, as a save on its key: none of it is written, so the disk holds the
      // writes up to the failed one, as after a cut of the power, and the queue refuses writes until the failure is
      // taken.
      _failures.push_back(std::move(*failure));
      // Starts at the second entry, as the first is the failed change itself, which is popped
      // below.
      std::for_each(std::next(_queue.begin()), _queue.end(), [this](const QueuedWrite& dropped) {
        _failures.push_back(dropped.path + " was not written, as a write before it had failed");
      });
      _queue.erase(std::next(_queue.begin()), _queue.end());
      _pending.clear();
      _touched.clear();
      _isRefusing = true;
      _hasFailures.store(true, std::memory_order_release);
    } else if (next.change != Change::Write) {
      for (const std::string* path : {&next.path, &next.to}) {
        if (const auto touched = _touched.find(*path); touched != _touched.end() && --touched->second == 0) {
          _touched.erase(touched);
        }
      }
    } else if (const auto pending = _pending.find(next.path); --pending->second.writes == 0) {
      // Only now: until the file is renamed into place, a reader must be answered from the queue.
      _pending.erase(pending);
    }
    _queue.pop_front();
    // Sent after each change and not only the last, because `List` may be able to go on while
    // other folders still have changes queued.
    _changed.notify_all();
  }
}

std::shared_ptr<const std::string> WriteBehindFiles::PendingBytes(const std::string& path) const {
  std::unique_lock lock(_mutex);
  if (_touched.contains(path)) _changed.wait(lock, [this] { return _queue.empty(); });
  const auto pending = _pending.find(path);
  return pending == _pending.end() ? nullptr : pending->second.bytes;
}

void WriteBehindFiles::WaitUntilWritten() const {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _queue.empty(); });
}

}  // namespace ember
