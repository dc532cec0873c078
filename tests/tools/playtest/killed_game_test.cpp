// The real game, killed at random moments while it plays the story, and played on a disk that fills up. A save is
// written to a temporary name and renamed over the old one, so whatever happens each save file must hold the state
// before or the state after, and the next start must go on from there: never from the beginning.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_manager.h"
#include "persistence/records/active_quests_state_data.h"
#include "platform/host/disk.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"
#include "playtest/playthrough.h"
#include "playtest/screen.h"
#include "support/child_process.h"

namespace ember::playtest {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// How far the player has come, as the saves tell it to a new start.
struct Progress {
  int level = 0;
  int tasksDone = 0;
  int errors = 0;
};

bool HasQuestsState() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  return player.hasActiveQuestsStateData() && player.activeQuestsStateData().value;
}

/// Starts the game on a copy of `folder`, so that looking changes nothing there, goes past its start screen as a
/// player would, and reads how far its saves go.
Progress ProgressIn(const std::string& folder) {
  const TemporaryFolder copy;
  fs::copy(folder, copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Playthrough game({.dataFolder = copy.Path()});
  const bool isStarted =
      game.WaitFor([] { return Scenes().FindNode("Terms") || Scenes().FindNode("StartScreen/Play"); }, 60);
  EXPECT_TRUE(isStarted) << "the game did not come to its start screen";
  // The start screen's buttons come in after its picture.
  constexpr double kSettleSeconds = 1;
  game.Wait(kSettleSeconds);
  if (Scenes().FindNode("Terms")) {
    game.Tap(TouchPoint(ActiveNode("Accept")));
    game.Wait(kSettleSeconds);
  }
  if (Scenes().FindNode("StartScreen/Play")) game.Tap(TouchPoint(ActiveNode("StartScreen/Play")));
  // The tasks are read with the town; a player still in the first comic has none.
  constexpr double kTownPatience = 30;
  (void)game.WaitFor(HasQuestsState, kTownPatience);
  Progress progress{.level = Contexts::Match3Level(), .errors = game.Errors()};
  if (HasQuestsState())
    progress.tasksDone = Contexts::sharedInstance().playerData.activeQuestsStateData().value->CompletedCount();
  return progress;
}

/// The rounds that a test run kills the game in; `EMBER_KILLS` asks for more.
int KillRounds() {
  constexpr int kRoundsByDefault = 25;
  const char* asked = std::getenv("EMBER_KILLS");
  return asked ? std::atoi(asked) : kRoundsByDefault;
}

/// Waits until `isReached` holds for what `game` has printed, however slow it is (as under the sanitizers on a busy
/// machine), or until it has ended.
template <typename Predicate>
void WaitUntilPrinted(ChildProcess& game, Predicate isReached) {
  constexpr auto kPoll = std::chrono::milliseconds(10);
  constexpr auto kPatience = std::chrono::seconds(120);
  const auto startedAt = std::chrono::steady_clock::now();
  while (game.IsRunning() && !isReached(game.Output()) && std::chrono::steady_clock::now() - startedAt < kPatience) {
    std::this_thread::sleep_for(kPoll);
  }
}

/// The story bot's first touch.
void WaitUntilPlaying(ChildProcess& game) {
  WaitUntilPrinted(game, [](const std::string& output) { return output.find("touch ") != std::string::npos; });
}

/// The bot touches a task's row only while the newspaper shows, so a touch on the row of a second task comes after the
/// first task has played; its save is written behind, and given a moment.
void WaitUntilATaskIsDone(ChildProcess& game) {
  WaitUntilPrinted(game, [](const std::string& output) {
    static const std::string kRow = "touch the row of ";
    std::set<std::string> tasks;
    for (std::size_t at = output.find(kRow); at != std::string::npos; at = output.find(kRow, at + kRow.size())) {
      const std::size_t from = at + kRow.size();
      tasks.insert(output.substr(from, output.find('\n', from) - from));
    }
    return tasks.size() >= 2;
  });
  std::this_thread::sleep_for(std::chrono::seconds(1));
}

void ExpectNoStepBack(const Progress& before, const Progress& after, int round) {
  EXPECT_EQ(after.errors, 0) << "round " << round;
  EXPECT_GE(after.level, before.level) << "round " << round << ": the level reached went back";
  EXPECT_GE(after.tasksDone, before.tasksDone) << "round " << round << ": done tasks were lost";
}

TEST(KilledGame, GoesOnFromItsLastSavesAfterEachKill) {
  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> milliseconds(0, 1500);
  TemporaryFolder data;
  Progress last;
  int laps = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    ChildProcess game({ProgramFolder() + "/playtest", "campaign", "--data-dir", data.Path()});
    WaitUntilPlaying(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
    if (game.Kill() != 128 + SIGKILL) {
      // The story was played to its end before the kill: start another from the beginning.
      ASSERT_EQ(game.Wait(), 0) << game.Output().substr(game.Output().size() > 2000 ? game.Output().size() - 2000 : 0);
      fs::remove_all(data.Path());
      fs::create_directory(data.Path());
      last = {};
      ++laps;
      continue;
    }
    const Progress now = ProgressIn(data.Path());
    ExpectNoStepBack(last, now, round);
    last = now;
  }
  // The kills fell all along the story, not only at its start. A slow game may not have got past its first task in the
  // rounds above; one more kill then falls after a task is done.
  if (laps == 0 && last.tasksDone == 0) {
    ChildProcess game({ProgramFolder() + "/playtest", "campaign", "--data-dir", data.Path()});
    WaitUntilATaskIsDone(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
    game.Kill();
    const Progress now = ProgressIn(data.Path());
    ExpectNoStepBack(last, now, KillRounds());
    last = now;
  }
  EXPECT_TRUE(laps > 0 || last.tasksDone > 0);
}

/// Runs `playtest campaign` on a memory disk of `kilobytes`, in a mount of its own, that starts with a copy of `data`;
/// what the disk holds at the end is copied back into `data`. Returns what the game printed, or nothing where no such
/// mount can be made.
std::optional<std::string> PlayOnASmallDisk(const std::string& data, int kilobytes) {
  const std::string script =
      "set -e; disk=$(mktemp -d); mount -t tmpfs -o size=\"$2\"k tmpfs \"$disk\"; cp -a \"$1\"/. \"$disk\"/; "
      "timeout 20 \"$3\" campaign --data-dir \"$disk\" >\"$4\" 2>&1 || true; "
      "find \"$1\" -mindepth 1 -delete; cp -a \"$disk\"/. \"$1\"/; umount \"$disk\"; rmdir \"$disk\"";
  const TemporaryFolder output;
  const std::string printed = output.Path() + "/printed";
  ChildProcess run({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, "sh", data,
                    std::to_string(kilobytes), ProgramFolder() + "/playtest", printed});
  if (run.Wait() != 0) return std::nullopt;
  return OpenFile(printed, O_RDONLY).ReadAll();
}

/// What the files of `folder` take on a memory disk, which gives each file whole pages.
int KilobytesOnDisk(const std::string& folder) {
  constexpr std::uintmax_t kPage = 4096;
  std::uintmax_t pages = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    pages += entry.is_regular_file() ? (entry.file_size() + kPage - 1) / kPage : 1;
  }
  return static_cast<int>(pages * kPage / 1024);
}

TEST(KilledGame, KeepsItsSavesWhenTheDiskIsFull) {
  TemporaryFolder data;
  {
    ChildProcess game({ProgramFolder() + "/playtest", "campaign", "--data-dir", data.Path()});
    WaitUntilATaskIsDone(game);
    game.Kill();
  }
  const Progress before = ProgressIn(data.Path());
  ASSERT_GT(before.tasksDone, 0);
  // Room for what is there and a little more: the game's log of services soon fills it.
  constexpr int kRoomLeftKilobytes = 24;
  const std::optional<std::string> printed =
      PlayOnASmallDisk(data.Path(), KilobytesOnDisk(data.Path()) + kRoomLeftKilobytes);
  if (!printed) GTEST_SKIP() << "no mount of a memory disk can be made here";
  EXPECT_THAT(*printed, HasSubstr("A file was not written")) << "the disk never filled";
  ExpectNoStepBack(before, ProgressIn(data.Path()), 0);
}

}  // namespace
}  // namespace ember::playtest
