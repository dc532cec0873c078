// `replays` records a bot's game on each level, then plays the recording back in a new process that draws pictures at
// another rate, and compares every draw of the puzzle's generator, the final board, the score and the moves. Once in
// a run it also alters one recorded draw made before the last action, and expects the playback to notice.
#include <cmath>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/core.h>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/object.h"
#include "platform/host/disk.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"
#include "playtest/child_program.h"
#include "playtest/commands/game_options.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/puzzle/puzzle_view.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/replay_data.h"
#include "puzzle/rules/replay/replay_manager.h"

namespace ember::playtest {
namespace {

constexpr const char* kInvalidReplay = "INVALID REPLAY!";
constexpr double kDrawTolerance = 1e-9;
/// The playback draws a picture every this many ticks; the recording draws none.
constexpr int kPlaybackPictureEvery = 3;
constexpr double kLongestPlaybackSeconds = 900;
/// A playback that has been astray this long has shown what it had to show.
constexpr double kLongestAstraySeconds = 5;
constexpr const char* kPlayedReplayName = "played";

/// Every value that the puzzle's generator draws while it lives.
class DrawLog final : public Object {
 public:
  DrawLog() {
    M3Random::ValueGenerated->Add(this, [this](double value) { values.push_back(value); });
  }

  std::vector<double> values;
};

/// What a game leaves that its playback must leave too.
struct Outcome {
  std::vector<double> draws;
  std::string board;
};

Json OutcomeJson(const Outcome& outcome, bool isInvalid, bool hasEnded) {
  Json::Array draws;
  for (const double value : outcome.draws) draws.emplace_back(value);
  return Json::Members{
      {"draws", std::move(draws)}, {"board", outcome.board}, {"invalid", isInvalid}, {"ended", hasEnded}};
}

std::string Difference(const Outcome& recorded, const Outcome& played) {
  const std::size_t common = std::min(recorded.draws.size(), played.draws.size());
  for (std::size_t index = 0; index < common; ++index) {
    if (std::abs(recorded.draws[index] - played.draws[index]) >= kDrawTolerance) {
      return fmt::format("draw {} was {} and is {}", index, recorded.draws[index], played.draws[index]);
    }
  }
  if (recorded.draws.size() != played.draws.size()) {
    return fmt::format("{} draws were recorded and {} played", recorded.draws.size(), played.draws.size());
  }
  if (recorded.board != played.board) return "the board ends differently:\n" + recorded.board + "---\n" + played.board;
  return {};
}

// The playback, in its own process.

struct PlaybackOptions {
  std::string replayFile;
  std::string resultFile;
  int pictureEvery = kPlaybackPictureEvery;
  /// Levels are reached from a free town.
  GameOptions game{.leavesStoryOut = true};
};

Verdict PlayBack(const PlaybackOptions& options) {
  Playthrough game(options.game);
  bool isInvalid = false;
  Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) { isInvalid |= line.text == kInvalidReplay; });
  LevelBot bot(game);
  bot.EnterTown();

  game.platform.files.Write(ReplayData::ReplaysPath() + "/" + kPlayedReplayName,
                            OpenFile(options.replayFile, O_RDONLY).ReadAll());
  Prefs().SetString(M3Paths::LoadingReplayKey, kPlayedReplayName);
  DrawLog draws;
  bot.OpenLevel(std::nullopt);

  const auto hasEnded = [&] { return bot.ending && bot.ending->outcome.has_value(); };
  // A playback that went astray, or that left the level waiting for the player, will not end by itself.
  const auto isAstray = [&] {
    const ReplayManager* replays =
        RunTimeData::SharedInstance() ? RunTimeData::SharedInstance()->ReplayManager.Get() : nullptr;
    return isInvalid || (replays && !replays->IsReplaying() && CurrentLevelState() == LevelState::WaitingForMove);
  };
  int astrayTicks = 0;
  for (int tick = 1; tick <= kLongestPlaybackSeconds * kTicksPerSecond && !hasEnded(); ++tick) {
    game.Tick();
    if (options.pictureEvery > 0 && tick % options.pictureEvery == 0) game.DrawPicture();
    astrayTicks = isAstray() ? astrayTicks + 1 : 0;
    if (astrayTicks > kLongestAstraySeconds * kTicksPerSecond) break;
  }
  const Outcome outcome{.draws = draws.values, .board = hasEnded() ? bot.ending->board : DescribeBoard()};
  game.platform.files.Write(options.resultFile, OutcomeJson(outcome, isInvalid, hasEnded()).Dump());
  return {.isPassed = true, .summary = Json::Members{{"ended", hasEnded()}, {"invalid", isInvalid}}};
}

// The recording, and the comparison.

struct ReplaysOptions {
  int from = 1;
  /// None: the last level that the game ships.
  int to = 0;
  int seeds = 1;
  /// Where the recordings that diverged are kept; nowhere when empty.
  std::string keepFolder;
  /// Levels are reached from a free town.
  GameOptions game{.leavesStoryOut = true};
};

struct Recording {
  GameResult result;
  std::string replay;
  Outcome outcome;
  /// How many draws came before the last action.
  std::size_t drawsBeforeLastAction = 0;
};

Recording RecordGame(const GameOptions& options, int level, int clockMillisecond) {
  Playthrough game(options);
  LevelBot bot(game);
  bot.usesBoosters = true;
  bot.EnterTown();
  DrawLog draws;
  Recording recording;
  bot.beforeEachMove = [&] { recording.drawsBeforeLastAction = draws.values.size(); };
  bot.StartLevel(level, clockMillisecond);
  recording.result = bot.PlayToTheEnd();
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const ReplayManager* replays = hub ? hub->ReplayManager.Get() : nullptr;
  if (!replays) throw std::runtime_error("the puzzle scene has no replay manager");
  recording.replay = replays->GetCurrentRecord();
  recording.outcome = {.draws = draws.values, .board = bot.ending ? bot.ending->board : DescribeBoard()};
  return recording;
}

/// The recording with one draw changed.
std::string WithAlteredDraw(const std::string& replay, std::size_t index) {
  Json json = Json::Parse(replay, "the recording");
  Json::Array randoms = json.At("_randoms").AsArray();
  const double value = randoms.at(index).AsNumber();
  randoms[index] = value < 0.5 ? value + 0.25 : value - 0.25;
  json.Set("_randoms", std::move(randoms));
  return json.Dump();
}

struct PlaybackResult {
  Outcome outcome;
  bool isInvalid = false;
  bool hasEnded = false;
  std::string failure;
};

/// The last error that a log file holds, after a colon; empty when it holds none or cannot be read.
std::string LastErrorIn(const std::string& logFile) {
  constexpr std::string_view kErrorLabel = "error: ";
  std::string log;
  try {
    log = OpenFile(logFile, O_RDONLY).ReadAll();
  } catch (const std::exception&) {
    return {};
  }
  std::string_view last;
  for (std::string_view rest = log; !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.starts_with(kErrorLabel)) last = line.substr(kErrorLabel.size());
  }
  return last.empty() ? std::string() : fmt::format(": {}", last);
}

PlaybackResult PlayInNewProcess(const std::string& replay, const TemporaryFolder& folder) {
  const std::string replayFile = folder.Path() + "/replay";
  const std::string resultFile = folder.Path() + "/result.json";
  OpenFile file(replayFile, O_WRONLY | O_CREAT | O_TRUNC);
  Disk().Write(file, replay);

  // The playback's log stays in the folder: an invalid replay writes the whole recording there, and this command's
  // own lines are its summary.
  const std::string logFile = folder.Path() + "/log";
  PlaybackResult result;
  const int status = RunProgram({ProgramFolder() + "/playtest", "play-replay", replayFile, resultFile, "--verbose"},
                                folder.Path() + "/output", logFile);
  try {
    const Json json = Json::Parse(OpenFile(resultFile, O_RDONLY).ReadAll(), resultFile);
    for (const Json& value : json.At("draws").AsArray()) result.outcome.draws.push_back(value.AsNumber());
    result.outcome.board = json.At("board").AsString();
    result.isInvalid = json.At("invalid").AsBool();
    result.hasEnded = json.At("ended").AsBool();
  } catch (const std::exception& error) {
    result.failure =
        fmt::format("the playback ended with {} and left no result ({}){}", status, error.what(), LastErrorIn(logFile));
  }
  return result;
}

/// Empty when the playback matches the recording.
std::string Divergence(const Recording& recording, const PlaybackResult& played) {
  if (!played.failure.empty()) return played.failure;
  if (played.isInvalid) return "the playback found an invalid draw";
  if (!played.hasEnded) return "the playback did not end";
  return Difference(recording.outcome, played.outcome);
}

Verdict RecordAndReplay(const ReplaysOptions& options) {
  int games = 0;
  int diverged = 0;
  int withBoosters = 0;
  std::optional<bool> isAlteringNoticed;
  for (int level = options.from; level <= options.to; ++level) {
    for (int seed = 0; seed < options.seeds; ++seed) {
      ++games;
      const TemporaryFolder folder;
      std::string problem;
      try {
        const Recording recording = RecordGame(options.game, level, seed * 37);
        problem = Divergence(recording, PlayInNewProcess(recording.replay, folder));
        if (!problem.empty() && !options.keepFolder.empty()) {
          const std::string kept = fmt::format("{}/level_{}_game_{}", options.keepFolder, level, seed + 1);
          OpenFile file(kept, O_WRONLY | O_CREAT | O_TRUNC);
          Disk().Write(file, recording.replay);
          fmt::print("kept {}\n", kept);
        }
        if (!isAlteringNoticed && recording.drawsBeforeLastAction > 0) {
          const std::string altered = WithAlteredDraw(recording.replay, recording.drawsBeforeLastAction - 1);
          isAlteringNoticed = PlayInNewProcess(altered, folder).isInvalid;
          fmt::print("level {:>3}: an altered draw {} noticed\n", level, *isAlteringNoticed ? "was" : "was NOT");
        }
        withBoosters += recording.result.boosters > 0;
        fmt::print("level {:>3} game {:>3}: seed {}, {} after {} moves and {} boosters, {} draws, {}\n", level,
                   seed + 1, Json::Parse(recording.replay).At("Seed").AsInteger(), ToString(recording.result.outcome),
                   recording.result.moves, recording.result.boosters, recording.outcome.draws.size(),
                   problem.empty() ? "replayed alike" : "DIVERGED: " + problem);
      } catch (const std::exception& error) {
        problem = error.what();
        fmt::print("level {:>3} game {:>3}: FAILED: {}\n", level, seed + 1, problem);
      }
      diverged += !problem.empty();
    }
  }
  Json::Members summary{{"games", games}, {"diverged", diverged}, {"games_with_boosters", withBoosters}};
  if (isAlteringNoticed) summary.push_back({"altered_draw_noticed", *isAlteringNoticed});
  return {.isPassed = diverged == 0 && isAlteringNoticed.value_or(true), .summary = std::move(summary)};
}

}  // namespace

CommandRun SetUpReplays(CLI::App& command) {
  const auto options = std::make_shared<ReplaysOptions>();
  command.add_option("--from", options->from, "The first level (default: 1)")->check(CLI::PositiveNumber);
  command.add_option("--to", options->to, "The last level (default: the last that the game ships)")
      ->check(CLI::PositiveNumber);
  command.add_option("--seeds", options->seeds, "Games on each level (default: 1)")->check(CLI::PositiveNumber);
  command.add_option("--keep", options->keepFolder, "Keep the recordings that diverge in this folder")
      ->check(CLI::ExistingDirectory);
  AddGameOptions(command, options->game);
  return [options] {
    if (options->to == 0) options->to = LastShippedLevel(options->game);
    if (options->to < options->from) throw std::runtime_error("--to comes before --from");
    return RecordAndReplay(*options);
  };
}

CommandRun SetUpPlayReplay(CLI::App& command) {
  const auto options = std::make_shared<PlaybackOptions>();
  command.group("");
  command.add_option("replay", options->replayFile, "The replay file")->required();
  command.add_option("result", options->resultFile, "Where the outcome goes")->required();
  command.add_option("--picture-every", options->pictureEvery, "Ticks between pictures; 0 draws none");
  AddGameOptions(command, options->game);
  return [options] { return PlayBack(*options); };
}

}  // namespace ember::playtest
