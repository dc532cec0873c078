#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/roots/resource_root.h"
#include "platform/host/disk.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"
#include "playtest/child_program.h"
#include "playtest/commands/game_options.h"
#include "playtest/puzzle/board_setup.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/town/story_bot.h"
#include "ui/popups/base_popup.h"

namespace ember::playtest {
namespace {

struct Floor {
  double startSeconds = 0;
  double frameMilliseconds = 0;
  double peakMegabytes = 0;
};

/// Runs a program to its end and returns what it printed.
std::string OutputOf(const std::vector<std::string>& command) {
  const TemporaryFolder folder;
  const std::string output = folder.Path() + "/output";
  if (RunProgram(command, output) != 0) throw std::runtime_error(command.front() + " failed");
  return OpenFile(output, O_RDONLY).ReadAll();
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Floor MeasureFloor() {
  const double startedAt = MonotonicSeconds();
  const Json report = Json::Parse(OutputOf({ProgramFolder() + "/bench-floor"}), "bench-floor");
  return {.startSeconds = report.At("first_picture_at").AsNumber() - startedAt,
          .frameMilliseconds = report.At("median_frame_seconds").AsNumber() * 1000,
          .peakMegabytes = report.At("peak_megabytes").AsNumber()};
}

// The game's own figures, measured in a process of their own so that its start and its memory are the game's alone.

/// The most that DESIGN allows, by key.
struct Limit {
  const char* key;
  double most;
};
constexpr std::array<Limit, 7> kLimits{{
    {"start_vs_floor", 5},
    {"frame_vs_floor", 6},
    {"worst_frame_vs_floor", 14},
    {"memory_vs_floor", 3},
    {"tick_share", 0.003},
    {"draw_calls", 60},
    {"growth_per_level_kb", 10},
}};

/// Stands for a figure that could not be measured, and is over every limit.
constexpr double kUnmeasured = 1e9;
/// The town as the first day leaves it.
constexpr int kTownTicks = 240;
constexpr double kPercentile = 0.99;

/// Draws a picture after every tick, as a window would, and times both. Pictures that a loading screen covers are drawn
/// but not counted: they are the only ones that may be slow.
///
/// The driver's threads draw a picture while the game goes on to the next tick, and the next picture waits for it
/// first: a frame lasts from the end of the one before until its own picture is on its way, and at least as long as the
/// driver took over the picture before it. Between frames the bot plays, which a player's game does not; what the
/// driver drew meanwhile still counts, as a player would have waited for it.
class FrameClock {
 public:
  explicit FrameClock(Playthrough& game) : _game(game) { Start(); }
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;
  ~FrameClock() { Stop(); }

  void Start() {
    // What the processors did while the clock was stopped belongs to no frame, nor does a picture drawn then.
    _game.FinishPicture();
    _lastFrameEnd.reset();
    _isLastCounted = false;
    _processorSecondsBefore = ProcessorSeconds();
    _game.afterEachTick = [this](double tickSeconds) { Frame(tickSeconds); };
  }
  void Stop() {
    if (!_game.afterEachTick) return;
    _game.afterEachTick = nullptr;
    // No frame follows to wait for the last picture: it is its own frame's.
    const std::optional<Clock::time_point> done = _game.FinishPicture();
    if (_isLastCounted && done && _lastFrameEnd) frames.back() += std::max(0.0, Seconds(*done) - *_lastFrameEnd);
  }

  std::vector<double> frames;
  std::vector<double> levelTicks;
  int mostDrawCalls = 0;

  /// A frame among the slowest, with what was showing.
  struct SlowFrame {
    double tickSeconds = 0;
    double drawSeconds = 0;
    double processorSeconds = 0;
    std::size_t index = 0;
    std::string showing;

    double Seconds() const { return tickSeconds + drawSeconds; }
  };
  /// How many of the slowest frames are kept in each list, slowest first.
  std::size_t slowFramesKept = 0;
  /// Ranked by the time that the process's threads spent on them: on a busy machine that tells more than the time
  /// they took.
  std::vector<SlowFrame> slowFrames;
  /// Ranked by the time that they took, as the worst frame is: the frames that set it.
  std::vector<SlowFrame> longestFrames;

 private:
  using Clock = OffscreenRenderer::Clock;

  /// The part of a frame's picture spent waiting for the one before, as a player would have waited, and the picture's
  /// time with that wait.
  struct Drawing {
    double waitSeconds = 0;
    double seconds = 0;
  };

  void Frame(double tickSeconds) {
    const double start = MonotonicSeconds();
    _game.DrawPicture();
    const double end = MonotonicSeconds();
    const Drawing drawing = AsPlayed(tickSeconds, start, end);
    const double drawSeconds = drawing.seconds;
    // From the end of the frame before: the tick, the picture, and what the bot did between them.
    const double processorNow = ProcessorSeconds();
    const double processorSeconds = processorNow - std::exchange(_processorSecondsBefore, processorNow);
    mostDrawCalls = std::max(mostDrawCalls, _game.LastDrawCalls());
    _lastFrameEnd = end;
    const bool wasLastCounted = std::exchange(_isLastCounted, !Scenes().FindNode("LoadingScreen"));
    if (!_isLastCounted) {
      // The wait was for the last counted frame's picture.
      if (wasLastCounted) frames.back() += drawing.waitSeconds;
      return;
    }
    frames.push_back(tickSeconds + drawSeconds);
    if (CurrentLevelState() != LevelState::Absent) levelTicks.push_back(tickSeconds);
    if (slowFramesKept > 0) KeepIfSlow(tickSeconds, drawSeconds, processorSeconds);
  }

  void KeepIfSlow(double tickSeconds, double drawSeconds, double processorSeconds) {
    const SlowFrame frame{tickSeconds, drawSeconds, processorSeconds, frames.size() - 1, {}};
    KeepIfAmong(slowFrames, frame,
                [](const SlowFrame& a, const SlowFrame& b) { return a.processorSeconds > b.processorSeconds; });
    KeepIfAmong(longestFrames, frame, [](const SlowFrame& a, const SlowFrame& b) { return a.Seconds() > b.Seconds(); });
  }

  template <typename Longer>
  void KeepIfAmong(std::vector<SlowFrame>& kept, SlowFrame frame, Longer longer) const {
    if (kept.size() == slowFramesKept && !longer(frame, kept.back())) return;
    frame.showing = Scenes().Active().Name();
    for (const BasePopup* popup : Scenes().FindAll<BasePopup>()) frame.showing += " " + popup->GetNode().name;
    kept.insert(std::ranges::upper_bound(kept, frame, longer), std::move(frame));
    if (kept.size() > slowFramesKept) kept.pop_back();
  }

  Drawing AsPlayed(double tickSeconds, double start, double end) {
    const std::optional<OffscreenRenderer::PictureTimes> times = _game.LastPictureTimes();
    if (!times) return {.seconds = end - start};
    const double waited = std::chrono::duration<double>(times->waited).count();
    const double sent = Seconds(times->sent);
    // Where the driver cannot tell, the picture before was done by the time that this one was sent.
    const double previousDone = times->previousDone ? Seconds(*times->previousDone) : sent;
    const double work = tickSeconds + (sent - start) - waited;
    const double wait = _lastFrameEnd ? std::max(0.0, previousDone - *_lastFrameEnd - work) : waited;
    return {.waitSeconds = wait, .seconds = end - start - waited + wait};
  }

  static double Seconds(Clock::time_point at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }

  static double ProcessorSeconds() {
    timespec time{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  }

  Playthrough& _game;
  double _processorSecondsBefore = ProcessorSeconds();
  /// When the last frame's picture was on its way, by `MonotonicSeconds`.
  std::optional<double> _lastFrameEnd;
  bool _isLastCounted = false;
};

double PercentileOf(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

double MeanOf(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double PeakMegabytes() {
  const std::string status = OpenFile("/proc/self/status", O_RDONLY).ReadAll();
  const std::size_t at = status.find("VmHWM:");
  return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + 6, nullptr) / 1024;
}

double LiveHeapKilobytes() { return static_cast<double>(::mallinfo2().uordblks) / 1024; }

/// Starts a level, waits for its first move, and leaves it: what a level adds to the live heap. The level is the last
/// one that the player has reached, who has come past them all at the end of the story. Not the first: a player who
/// stands there after the story has begun is sent back into it by the town itself, without its play button.
double GrowthPerLevelKilobytes(Playthrough& game, LevelBot& bot, int levels) {
  const ResourceRoot* resources = Contexts::sharedInstance().assets.hasResourceRoot()
                                      ? Contexts::sharedInstance().assets.resourceRoot().value.Get()
                                      : nullptr;
  const int lastLevel = resources && resources->GameConfig ? resources->GameConfig->Match3LevelBlock() - 1
                                                           : std::numeric_limits<int>::max();
  const int level = std::min(Contexts::Match3Level(), lastLevel);
  if (level == 1) throw std::runtime_error("the first day left the player at the first level");
  const auto playOne = [&] {
    bot.StartLevel(level, 0);
    bot.LeaveLevel();
  };
  playOne();
  const double before = LiveHeapKilobytes();
  for (int level = 0; level < levels; ++level) playOne();
  game.Tick();
  return (LiveHeapKilobytes() - before) / levels;
}

/// Pans over the whole town and back, as a player who looks round would: rows of drags across the screen, each row
/// lower than the one before.
void TourTheTown(Playthrough& game) {
  constexpr int kDragsInARow = 6;
  constexpr int kRows = 4;
  constexpr double kDragSeconds = 0.5;
  constexpr double kRestSeconds = 0.4;
  const Vec2 middle(640, 360);
  const auto drag = [&](Vec2 by) {
    game.Drag(middle - by * 0.5f, middle + by * 0.5f, kDragSeconds);
    game.Wait(kRestSeconds);
  };
  for (int row = 0; row < kRows; ++row) {
    const float across = row % 2 == 0 ? 600 : -600;
    for (int step = 0; step < kDragsInARow; ++step) drag({across, 0});
    drag({0, 300});
  }
  for (int row = 0; row < kRows; ++row) drag({0, -300});
}

/// Two cells side by side that a player could swap, holding plain chips, as near the middle of the board as there are.
std::pair<Vec2i, Vec2i> PlainNeighboursNearTheMiddle() {
  const BoardSnapshot board = ReadBoard();
  const auto isPlain = [&](Vec2i cell) {
    return board.At(cell).canSwap && !board.At(cell).isSpecial && IsTouchable(cell);
  };
  constexpr int kMiddle = BoardSnapshot::kSize / 2;
  std::optional<std::pair<Vec2i, Vec2i>> nearest;
  int nearestDistance = std::numeric_limits<int>::max();
  for (int y = 0; y < BoardSnapshot::kSize; ++y) {
    for (int x = 0; x + 1 < BoardSnapshot::kSize; ++x) {
      const Vec2i left(x, y);
      const Vec2i right(x + 1, y);
      const int distance = std::abs(x - kMiddle) + std::abs(y - kMiddle);
      if (distance >= nearestDistance || !isPlain(left) || !isPlain(right)) continue;
      nearest = {left, right};
      nearestDistance = distance;
    }
  }
  if (!nearest) throw std::runtime_error("the board has no two plain chips side by side to swap");
  return *nearest;
}

/// The puzzle's heaviest moment, which the bot hardly ever brings about: two riddle bombs swapped, so that every chip
/// on the board bursts and the board fills again. In the level that has started, the bombs are put where two plain
/// chips were and swapped by a drag, and once the board is still the level is left; the frames between are told of.
void PlayAWholeBoardMix(Playthrough& game, LevelBot& bot, const FrameClock& clock) {
  constexpr double kPatienceForAMove = 30;
  constexpr double kSwapSeconds = 0.2;
  if (!game.WaitFor([&] { return bot.State() == LevelState::WaitingForMove; }, kPatienceForAMove)) {
    throw std::runtime_error("the level for the whole-board mix did not wait for a move");
  }
  const auto [from, to] = PlainNeighboursNearTheMiddle();
  PutOnBoard("RiddleBomb", from);
  PutOnBoard("RiddleBomb", to);
  game.Tick();
  const std::size_t firstFrame = clock.frames.size();
  game.Drag(CellOnScreen(from), CellOnScreen(to), kSwapSeconds);
  (void)game.WaitFor([&] { return bot.State() != LevelState::WaitingForMove; }, 1);
  if (!game.WaitFor([&] { return bot.State() != LevelState::Busy; }, LevelBot::kLongestBusySeconds)) {
    throw std::runtime_error("the board stayed busy after the whole-board mix: " + DescribeWhatKeepsTheLevelBusy());
  }
  const BoardSnapshot after = ReadBoard();
  if (after.At(from).isColorBomb || after.At(to).isColorBomb) throw std::runtime_error("the riddle bombs did not mix");
  const auto frames = std::span(clock.frames).subspan(firstFrame);
  fmt::print(stderr, "whole-board mix: frames {} to {}, the longest {:.2f} ms\n", firstFrame,
             firstFrame + frames.size() - 1, (frames.empty() ? 0 : std::ranges::max(frames)) * 1000);
  if (bot.State() != LevelState::WaitingForMove) throw std::runtime_error("the whole-board mix ended the level");
  bot.LeaveLevel();
}

void PrintSlowFrames(std::string_view label, const std::vector<FrameClock::SlowFrame>& frames) {
  for (const FrameClock::SlowFrame& frame : frames) {
    fmt::print(stderr, "{} {:>6}: {:7.2f} ms, {:7.2f} ms of the processors, {:7.2f} ms tick {:7.2f} ms picture  {}\n",
               label, frame.index, frame.Seconds() * 1000, frame.processorSeconds * 1000, frame.tickSeconds * 1000,
               frame.drawSeconds * 1000, frame.showing);
  }
}

struct GameBenchOptions {
  int levels = 200;
  /// How many of the slowest frames to tell of.
  int slowFrames = 0;
  GameOptions game;
};

Verdict MeasureGame(const GameBenchOptions& options) {
  Playthrough game(options.game);
  // As on a desktop, saves are written on a thread of their own.
  game.platform.files.SetWritingBehind(true);
  if (!game.WaitFor([] { return Scenes().FindNode("Terms") || Scenes().FindNode("StartScreen/Play"); }, 60)) {
    throw std::runtime_error("the start screen did not show");
  }
  game.DrawPicture();
  game.FinishPicture();
  const double firstPictureAt = MonotonicSeconds();

  LevelBot bot(game);
  FrameClock clock(game);
  clock.slowFramesKept = static_cast<std::size_t>(options.slowFrames);
  // From the start screen through the whole first day: its comics, popups, rewards and choices, and every level it
  // takes.
  StoryBot story(game, bot);
  story.PlayTheFirstDay();
  game.Tick(kTownTicks);
  // The rest of the story unmeasured but for a whole-board mix in its first level, and then the whole town, restored,
  // panned over.
  clock.Stop();
  story.PlayUntilALevelStarts(StoryBot::kLongestDaySeconds);
  // As before the tour below, the first picture after the unmeasured story is drawn before the clock goes on.
  game.DrawPicture();
  clock.Start();
  PlayAWholeBoardMix(game, bot, clock);
  clock.Stop();
  story.PlayOnToTheEnd();
  // The rest of the story drew no pictures, so the next one would bring in at once every page that the pictures in
  // between would have: a frame that no player meets, since a player's last picture showed nearly the same view. It is
  // drawn before the clock goes on.
  game.DrawPicture();
  clock.Start();
  TourTheTown(game);
  clock.Stop();
  PrintSlowFrames("slow frame", clock.slowFrames);
  PrintSlowFrames("long frame", clock.longestFrames);
  game.Restart();
  bot.EnterTown();
  // A failure here leaves the other figures worth printing.
  std::optional<double> growth;
  try {
    growth = GrowthPerLevelKilobytes(game, bot, options.levels);
  } catch (const std::exception& error) {
    fmt::print(stderr, "the heap's growth was not measured: {}\n", error.what());
  }

  return {.isPassed = true,
          .summary = Json::Members{{"first_picture_at", firstPictureAt},
                                   {"frame_p99_s", PercentileOf(clock.frames, kPercentile)},
                                   {"worst_frame_s", PercentileOf(clock.frames, 1)},
                                   {"tick_mean_s", MeanOf(clock.levelTicks)},
                                   {"draw_calls", clock.mostDrawCalls},
                                   {"peak_mb", PeakMegabytes()},
                                   {"growth_per_level_kb", growth.value_or(kUnmeasured)}}};
}

Verdict Bench(int levels) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", false);

  const Floor floor = MeasureFloor();
  const double startedAt = MonotonicSeconds();
  const std::string output =
      OutputOf({ProgramFolder() + "/playtest", "bench-game", "--levels", std::to_string(levels)});
  const Json game = Json::Parse(output.substr(output.rfind('{')), "bench-game");

  Json::Members figures{{"floor_start_s", floor.startSeconds},
                        {"floor_frame_ms", floor.frameMilliseconds},
                        {"floor_memory_mb", floor.peakMegabytes},
                        {"start_vs_floor", (game.At("first_picture_at").AsNumber() - startedAt) / floor.startSeconds},
                        {"frame_vs_floor", game.At("frame_p99_s").AsNumber() * 1000 / floor.frameMilliseconds},
                        {"worst_frame_vs_floor", game.At("worst_frame_s").AsNumber() * 1000 / floor.frameMilliseconds},
                        {"memory_vs_floor", game.At("peak_mb").AsNumber() / floor.peakMegabytes},
                        {"tick_share", game.At("tick_mean_s").AsNumber() * kTicksPerSecond},
                        {"draw_calls", game.At("draw_calls").AsInteger()},
                        {"growth_per_level_kb", game.At("growth_per_level_kb").AsNumber()}};
  bool isWithin = true;
  for (const auto& [name, value] : figures) {
    const auto limit = std::ranges::find(kLimits, name, &Limit::key);
    const bool isOver = limit != kLimits.end() && value.AsNumber() > limit->most;
    isWithin &= !isOver;
    fmt::print("{:<24}{:>10.3f}{}\n", name, value.AsNumber(),
               limit == kLimits.end() ? "" : fmt::format("  (at most {}){}", limit->most, isOver ? "  OVER" : ""));
  }
  return {.isPassed = isWithin, .summary = std::move(figures)};
}

}  // namespace

CommandRun SetUpBench(CLI::App& command) {
  const auto levels = std::make_shared<int>(200);
  command.add_option("--levels", *levels, "Levels played to measure the heap's growth (default: 200)")
      ->check(CLI::PositiveNumber);
  return [levels] { return Bench(*levels); };
}

CommandRun SetUpBenchGame(CLI::App& command) {
  const auto options = std::make_shared<GameBenchOptions>();
  command.group("");
  command.add_option("--levels", options->levels, "Levels played to measure the heap's growth");
  command.add_option("--slow-frames", options->slowFrames, "Tells of this many of the slowest frames, and what showed")
      ->check(CLI::NonNegativeNumber);
  AddGameOptions(command, options->game);
  return [options] { return MeasureGame(*options); };
}

}  // namespace ember::playtest
