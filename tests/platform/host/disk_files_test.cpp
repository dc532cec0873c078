/*
 * Tests DiskFiles on a real temporary folder, both in ordinary use and with a FaultyDisk beneath
 * it that fails at a chosen step. The fixture's own files use a sound disk, so they can prepare
 * and inspect what a faulty write leaves behind.
 */
#include "platform/host/disk_files.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "platform/headless/faulty_disk.h"
#include "platform/host/temporary_folder.h"

namespace ember {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

class DiskFilesTest : public testing::Test {
 protected:
  std::string At(std::string_view name) const { return fs::path(folder.Path()) / name; }

  TemporaryFolder folder;
  Disk disk;
  DiskFiles files{disk};
};

TEST_F(DiskFilesTest, WritesListsRenamesAndRemoves) {
  const std::string binary("a\0b", 3);
  files.Write(At("z/deep/save"), "a longer first version");
  // The second content is shorter than the first, so any bytes left over from the first would
  // show.
  files.Write(At("z/deep/save"), binary);
  files.Append(At("log"), "one,");
  files.Append(At("log"), "two");

  EXPECT_EQ(files.Read(At("z/deep/save")), binary);
  EXPECT_EQ(files.Read(At("log")), "one,two");
  // Lists go down into subfolders and give sorted paths relative to the folder; folders themselves
  // do not appear.
  EXPECT_THAT(files.List(folder.Path()), ElementsAre("log", "z/deep/save"));
  EXPECT_THAT(files.List(At("z/")), ElementsAre("deep/save"));

  files.Rename(At("log"), At("old/log"));
  files.Remove(At("z"));
  files.Remove(At("never there"));
  EXPECT_THAT(files.List(folder.Path()), ElementsAre("old/log"));
}

TEST_F(DiskFilesTest, TellsWhatIsMissingFromWhatIsWrong) {
  files.Write(At("folder/file"), "x");
  // The link points to itself, so the path exists but cannot be resolved. That is an error, unlike
  // a missing file, which reads as nullopt.
  fs::create_symlink("loop", At("loop"));

  EXPECT_FALSE(files.Exists(At("folder")));
  EXPECT_EQ(files.Read(At("folder")), std::nullopt);
  EXPECT_EQ(files.Read(At("missing")), std::nullopt);
  EXPECT_THAT(files.List(At("missing")), IsEmpty());
  EXPECT_THROW(files.Read(At("loop")), FileError);
  EXPECT_THROW(files.Write(At("folder/file/below"), "x"), FileError);
  EXPECT_THROW(files.Rename(At("missing"), At("other")), FileError);
}

TEST_F(DiskFilesTest, KeepsOtherUsersOut) {
  files.Write(At("saves/data"), "x");
  files.Append(At("saves/log"), "x");
  // The folder made on the way is checked too, not only the files.
  for (const char* name : {"saves", "saves/data", "saves/log"}) {
    EXPECT_EQ(fs::status(At(name)).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << name;
  }
}

TEST_F(DiskFilesTest, LeavesTheOldContentOrTheNewWhicheverStepFails) {
  for (const auto fault : {&FaultyDisk::FailAt, &FaultyDisk::CutPowerAt}) {
    FaultyDisk faulty;
    int step = 1;
    // Each round lets the fault strike one step later. The loop ends when the write has fewer
    // steps than that and succeeds; Repair tells whether the fault struck, which must agree with
    // the exception.
    for (;; ++step) {
      files.Write(At("save"), "the old state");
      (faulty.*fault)(step);
      bool hasThrown = false;
      try {
        DiskFiles(faulty).Write(At("save"), "the new state");
      } catch (const FileError&) {
        hasThrown = true;
      }
      ASSERT_EQ(faulty.Repair(), hasThrown) << "step " << step;
      if (!hasThrown) break;
      EXPECT_THAT(*files.Read(At("save")), AnyOf("the old state", "the new state")) << "step " << step;
      // A failed write must not leave a temporary file behind either.
      EXPECT_THAT(files.List(folder.Path()), ElementsAre("save")) << "step " << step;
    }
    EXPECT_GT(step, 4) << "opening, writing, syncing and renaming can each fail";
    EXPECT_EQ(files.Read(At("save")), "the new state");
  }
}

TEST_F(DiskFilesTest, ACutTearsTheWriteAndLastsWhileAFailureDoesNot) {
  FaultyDisk faulty;
  DiskFiles faultyFiles(faulty);
  // The cut strikes during the write and lets half through, "abc" of "abcdef"; afterwards every
  // step fails, as the removal shows. FailAt then replaces the cut with a single failure, so
  // "lost" leaves nothing and "!" is appended.
  faulty.CutPowerAt(2);
  EXPECT_THROW(faultyFiles.Append(At("log"), "abcdef"), FileError);
  EXPECT_THROW(faultyFiles.Remove(At("log")), FileError);

  faulty.FailAt(1);
  EXPECT_THROW(faultyFiles.Append(At("log"), "lost"), FileError);
  faultyFiles.Append(At("log"), "!");
  EXPECT_EQ(files.Read(At("log")), "abc!");
}

}  // namespace
}  // namespace ember
