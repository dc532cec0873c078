/*
 * Tests WriteBehindFiles, which queues changes and makes them on a thread of its own while reads
 * answer as if they were already made. HeldFiles sits between the queue and the disk and stops a
 * write at its start, so a test can look at the moment when a change is queued but not yet on
 * disk. The usual order is Hold, Write, WaitForAHeldWrite, the checks, LetThrough and Flush;
 * flushing while writes are held would never return. FaultyDisk adds failures at a chosen step.
 */
#include "platform/host/write_behind_files.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

#include <gmock/gmock.h>

#include "platform/headless/faulty_disk.h"
#include "platform/host/disk_files.h"
#include "platform/host/temporary_folder.h"

namespace ember {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Real files, whose writes can be held at their start until they are let through, and which keep the order in which
/// files were written.
class HeldFiles final : public FileSystem {
 public:
  explicit HeldFiles(FileSystem& files) : _files(files) {}

  void Hold() {
    const std::scoped_lock lock(_mutex);
    _isHeld = true;
  }
  void LetThrough() {
    {
      const std::scoped_lock lock(_mutex);
      _isHeld = false;
    }
    _changed.notify_all();
  }
  /// Returns once a write has come and waits to be let through.
  void WaitForAHeldWrite() {
    std::unique_lock lock(_mutex);
    // Hold has to come first. A write that is not held raises and lowers the count under one lock,
    // so this wait would never see it.
    _changed.wait(lock, [this] { return _waiting > 0; });
  }
  std::vector<std::string> Written() {
    const std::scoped_lock lock(_mutex);
    return _written;
  }

  bool Exists(const std::string& path) const override { return _files.Exists(path); }
  std::optional<std::string> Read(const std::string& path) const override { return _files.Read(path); }
  std::optional<std::string> ReadPart(const std::string& path, std::int64_t offset,
                                      std::int64_t length) const override {
    return _files.ReadPart(path, offset, length);
  }
  std::vector<std::string> List(const std::string& folder) const override { return _files.List(folder); }
  void Write(const std::string& path, std::string_view bytes) override {
    {
      std::unique_lock lock(_mutex);
      ++_waiting;
      // The test waiting for a write to arrive and the writer waiting to be let through share one
      // condition variable, hence notify_all.
      _changed.notify_all();
      _changed.wait(lock, [this] { return !_isHeld; });
      --_waiting;
    }
    // The disk is used outside the lock, so the test can call the other methods meanwhile. The
    // write is recorded only afterwards; one that throws never appears in Written.
    _files.Write(path, bytes);
    const std::scoped_lock lock(_mutex);
    _written.push_back(fs::path(path).filename().string() + "=" + std::string(bytes));
  }
  // Appends, renamings and removals are neither held nor recorded, so if one of them waits in a
  // test, it waits in the queue of WriteBehindFiles.
  void Append(const std::string& path, std::string_view bytes) override { _files.Append(path, bytes); }
  void Rename(const std::string& from, const std::string& to) override { _files.Rename(from, to); }
  void Remove(const std::string& path) override { _files.Remove(path); }

 private:
  FileSystem& _files;
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _isHeld = false;
  int _waiting = 0;
  std::vector<std::string> _written;
};

class WriteBehindFilesTest : public testing::Test {
 protected:
  std::string At(std::string_view name) const { return fs::path(folder.Path()) / name; }
  /// What the disk holds, whatever is queued.
  std::optional<std::string> OnDisk(std::string_view name) const { return diskFiles.Read(At(name)); }

  // The order matters: each of these refers to the one before it, and members are destroyed in
  // reverse.
  TemporaryFolder folder;
  FaultyDisk disk;
  DiskFiles diskFiles{disk};
  HeldFiles held{diskFiles};
};

TEST_F(WriteBehindFilesTest, AnswersFromTheQueueUntilTheDiskHoldsTheWrite) {
  WriteBehindFiles files(held);
  diskFiles.Write(At("save"), "old");
  held.Hold();
  files.Write(At("save"), "new, and longer");
  files.Write(At("deep/other"), "made");
  // From here the first write is stopped before it touches the disk, and the second is queued
  // behind it.
  held.WaitForAHeldWrite();

  EXPECT_EQ(OnDisk("save"), "old");
  EXPECT_EQ(files.Read(At("save")), "new, and longer");
  EXPECT_EQ(files.ReadPart(At("save"), 5, 3), "and");
  // A part that runs past the end is cut short: the text has 15 bytes, so 5 remain from offset 10.
  // A part that starts past the end is empty, not missing.
  EXPECT_EQ(files.ReadPart(At("save"), 10, 100), "onger");
  EXPECT_EQ(files.ReadPart(At("save"), 100, 1), "");
  EXPECT_TRUE(files.Exists(At("deep/other")));
  EXPECT_EQ(OnDisk("deep/other"), std::nullopt);

  held.LetThrough();
  files.Flush();
  EXPECT_EQ(OnDisk("save"), "new, and longer");
  EXPECT_EQ(OnDisk("deep/other"), "made");
  EXPECT_THAT(files.TakeFailures(), IsEmpty());
}

TEST_F(WriteBehindFilesTest, ReadsAPartIntoABufferFromTheQueueAndThenFromTheDisk) {
  WriteBehindFiles files(held);
  // Through a buffer longer than the file, filled beforehand, so that bytes left over or not written show.
  const auto partInto = [&](std::int64_t offset, std::size_t length) -> std::optional<std::string> {
    std::string buffer(length, '#');
    const std::optional<std::int64_t> count = files.ReadPartInto(At("save"), offset, buffer);
    if (!count) return std::nullopt;
    return buffer.substr(0, static_cast<std::size_t>(*count));
  };
  // A missing file gives no count at all, whereas an offset past the end of an existing one gives
  // a count of zero.
  EXPECT_EQ(partInto(0, 4), std::nullopt);
  held.Hold();
  files.Write(At("save"), "queued bytes");
  held.WaitForAHeldWrite();
  EXPECT_EQ(partInto(7, 3), "byt");
  EXPECT_EQ(partInto(7, 20), "bytes");

  held.LetThrough();
  files.Flush();
  // Written past the queue, straight to the disk. Reading it back shows that no copy of the
  // flushed bytes is still being used.
  diskFiles.Write(At("save"), "on the disk");
  EXPECT_EQ(partInto(3, 3), "the");
  EXPECT_EQ(partInto(7, 20), "disk");
  EXPECT_EQ(partInto(50, 2), "");
}

TEST_F(WriteBehindFilesTest, WritesInTheOrderAskedAndLosesNoWriteMadeWhileOneIsUnderWay) {
  WriteBehindFiles files(held);
  held.Hold();
  files.Write(At("key"), "1");
  held.WaitForAHeldWrite();
  // The first write of the key is under way; these come meanwhile.
  files.Write(At("data"), "1");
  files.Write(At("key"), "2");
  files.Write(At("data"), "2");
  EXPECT_EQ(files.Read(At("key")), "2");
  held.LetThrough();
  files.Flush();

  // The two writes of each file are not merged. If they were, "data=2" could reach the disk before
  // "key=2", and a stop between them would leave a mix that was never asked for.
  EXPECT_THAT(held.Written(), ElementsAre("key=1", "data=1", "key=2", "data=2"));
  EXPECT_EQ(OnDisk("key"), "2");
  EXPECT_EQ(OnDisk("data"), "2");
}

TEST_F(WriteBehindFilesTest, WritesWhatIsQueuedBeforeItGoes) {
  {
    WriteBehindFiles files(held);
    held.Hold();
    for (const char* version : {"1", "2", "3"}) files.Write(At("save"), version);
    held.WaitForAHeldWrite();
    // The destructor waits for the queue, so the writes have to be let through before the block
    // ends.
    held.LetThrough();
  }
  EXPECT_THAT(held.Written(), SizeIs(3));
  EXPECT_EQ(OnDisk("save"), "3");
}

/// Lets the held writes through after a while, or when it goes: a call that waits for them when it should not finds
/// them done at its return, instead of waiting for ever.
class LetThroughInTheEnd {
 public:
  // The predicate is always false, so the wait ends only after two seconds or when the jthread's
  // destructor requests a stop. The mutex protects nothing and is there because the wait needs
  // one.
  explicit LetThroughInTheEnd(HeldFiles& held)
      : _thread([&held](std::stop_token stop) {
          std::mutex mutex;
          std::unique_lock lock(mutex);
          std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(2), [] { return false; });
          held.LetThrough();
        }) {}

 private:
  std::jthread _thread;
};

TEST_F(WriteBehindFilesTest, AppendsAndRenamingsAreQueuedBehindTheWritesAndReadOnceMade) {
  WriteBehindFiles files(held);
  diskFiles.Write(At("log"), "old log");
  held.Hold();
  files.Write(At("save"), "save");
  held.WaitForAHeldWrite();
  {
    const LetThroughInTheEnd safety(held);
    // These calls have to return while the first write is still held. Had one of them waited, the
    // helper would have let the write through, and "save" would be on the disk at the check below.
    files.Append(At("log"), "+line");
    files.Rename(At("log"), At("log.old"));
    files.Append(At("log"), "new log");
    EXPECT_EQ(OnDisk("save"), std::nullopt);
    EXPECT_EQ(OnDisk("log"), "old log");
  }

  // Reading a file that they touch waits for them.
  EXPECT_EQ(files.Read(At("log.old")), "old log+line");
  // By now the log has been renamed away and made anew by the last append, so it exists with only
  // the new text.
  EXPECT_TRUE(files.Exists(At("log")));
  EXPECT_EQ(OnDisk("log"), "new log");
  EXPECT_THAT(held.Written(), ElementsAre("save=save"));
  EXPECT_THAT(files.TakeFailures(), IsEmpty());
}

TEST_F(WriteBehindFilesTest, ListsAndRemovalsWaitForWhatIsQueuedBeforeThemThatTheyReach) {
  WriteBehindFiles files(held);
  diskFiles.Write(At("elsewhere/kept"), "kept");
  held.Hold();
  files.Write(At("saves/a"), "a");
  held.WaitForAHeldWrite();
  {
    const LetThroughInTheEnd safety(held);
    // The queued write is in another folder, so the list does not wait for it; the check below
    // finds it still held.
    EXPECT_THAT(files.List(At("elsewhere")), ElementsAre("kept"));
    EXPECT_EQ(OnDisk("saves/a"), std::nullopt);
  }

  // Leaves a write held and returns a thread that will release it. The release needs a thread of
  // its own, since the list or removal under test blocks this one. The caller has to join it.
  const auto queueHeld = [&](const char* name) {
    held.Hold();
    files.Write(At(name), name);
    held.WaitForAHeldWrite();
    // Lets the write through only once the call below has had time to overtake it, if it could.
    std::thread later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      held.LetThrough();
    });
    return later;
  };
  std::thread later = queueHeld("saves/b");
  EXPECT_THAT(files.List(At("saves")), ElementsAre("a", "b"));
  // Assigning to a std::thread that has not been joined ends the program, so the join comes before
  // the reuse.
  later.join();
  later = queueHeld("saves/c");
  // If the removal overtook the queued write, the write would bring the file back, and the last
  // list would show "c".
  files.Remove(At("saves/c"));
  later.join();

  EXPECT_THAT(files.List(At("saves")), ElementsAre("a", "b"));
}

TEST_F(WriteBehindFilesTest, AFailedWriteLeavesTheOldContentOrTheNewAndIsTold) {
  for (const auto fault : {&FaultyDisk::FailAt, &FaultyDisk::CutPowerAt}) {
    int step = 1;
    for (;; ++step) {
      // The old state is written before the fault is set, so only the queued write can meet it.
      diskFiles.Write(At("save"), "the old state");
      WriteBehindFiles files(diskFiles);
      (disk.*fault)(step);
      files.Write(At("save"), "the new state");
      files.Flush();
      const std::vector<std::string> failures = files.TakeFailures();
      // The fault strikes on the writing thread, where no caller could catch an exception; it is
      // kept as text instead and has to agree with what the disk reports.
      ASSERT_EQ(disk.Repair(), !failures.empty()) << "step " << step;
      if (failures.empty()) break;
      EXPECT_THAT(failures, ElementsAre(testing::HasSubstr("the disk failed"))) << "step " << step;
      EXPECT_THAT(OnDisk("save").value(), AnyOf("the old state", "the new state")) << "step " << step;
      // After a failure, reads answer with what the disk really holds and no longer with the
      // queued bytes.
      EXPECT_EQ(files.Read(At("save")), OnDisk("save")) << "step " << step;
      EXPECT_THAT(files.TakeFailures(), IsEmpty());
    }
    EXPECT_GT(step, 4) << "opening, writing, syncing and renaming can each fail";
    EXPECT_EQ(OnDisk("save"), "the new state");
  }
}

TEST_F(WriteBehindFilesTest, AFailedWriteKeepsWhatCameAfterItOffTheDiskUntilTheFailureIsTaken) {
  diskFiles.Write(At("key"), "old key");
  diskFiles.Write(At("save"), "old save");
  WriteBehindFiles files(held);
  held.Hold();
  files.Write(At("key"), "new key");
  held.WaitForAHeldWrite();
  files.Write(At("save"), "new save");
  // Set while the write of "key" is held before its first disk step, so the failure is certain to
  // strike that write.
  disk.FailAt(1);
  held.LetThrough();
  files.Flush();
  // The save is not to reach the disk without its key, and a write made before the failure is taken is refused too.
  files.Write(At("late"), "late");
  files.Flush();
  EXPECT_EQ(OnDisk("key"), "old key");
  EXPECT_EQ(OnDisk("save"), "old save");
  EXPECT_EQ(files.Read(At("save")), "old save");
  EXPECT_FALSE(files.Exists(At("late")));
  EXPECT_TRUE(files.HasFailures());
  // The list starts with the failure itself, followed by an entry for each write refused because
  // of it, in the order asked.
  EXPECT_THAT(files.TakeFailures(), ElementsAre(testing::HasSubstr("the disk failed"), testing::HasSubstr("save"),
                                                testing::HasSubstr("late")));
  EXPECT_FALSE(files.HasFailures());

  // Taking the failures is what lets writes through again.
  files.Write(At("save"), "taken again");
  files.Flush();
  EXPECT_EQ(OnDisk("save"), "taken again");
  EXPECT_THAT(files.TakeFailures(), IsEmpty());
  disk.Repair();
}

TEST_F(WriteBehindFilesTest, SwitchedOffWritesAtOnceAndFailsInTheCall) {
  WriteBehindFiles files(diskFiles, false);
  files.Write(At("save"), "now");
  EXPECT_EQ(OnDisk("save"), "now");
  disk.FailAt(1);
  // With the queue off, the failure is thrown to the caller, and the file keeps its earlier
  // content.
  EXPECT_THROW(files.Write(At("save"), "never"), FileError);
  EXPECT_EQ(OnDisk("save"), "now");

  held.Hold();
  WriteBehindFiles behind(held);
  behind.Write(At("save"), "queued");
  held.WaitForAHeldWrite();
  // SetWritingBehind blocks until the queue is empty, so another thread has to release the held
  // write.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held.LetThrough();
  });
  // Switching off first writes what is queued.
  behind.SetWritingBehind(false);
  EXPECT_EQ(OnDisk("save"), "queued");
  later.join();
}

}  // namespace
}  // namespace ember
