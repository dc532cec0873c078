/*
 * Makes random gestures in a running game and looks at intervals whether play can still go on. A
 * run may first load a stored chapter through the town's cheat window; then the monkey acts while
 * the level and story bots serve the checks. A screen that play cannot get past is reported and
 * the game restarted, and new errors are printed as they appear, so one run can turn up several
 * problems. Any stuck screen or error fails it, even an error from before the first gesture.
 */
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "debug/town/cheat_input.h"
#include "ecs/contexts.h"
#include "engine/scene/scene_manager.h"
#include "playtest/commands/game_options.h"
#include "playtest/monkey/monkey.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/screen.h"
#include "playtest/script/steps.h"
#include "playtest/town/story_bot.h"
#include "playtest/town/town_popups.h"

namespace ember::playtest {
namespace {

struct MonkeyOptions {
  GameOptions game;
  unsigned seed = 1;
  int taps = 1000;
  /// How many gestures go by between two looks at whether play is still possible.
  int checkEvery = 500;
  /// "CHAPTER:DAY" of a stored chapter to start from, or empty for a first start.
  std::string fromSave;
  /// Where a picture of each screen that play could not get past goes; none unless set.
  std::string picturesFolder;
  bool tellsEachGesture = false;
};

// The first limits the wait for a screen, the second spaces out taps that follow each other, and
// the third is a pause between finding a node and tapping it.
constexpr double kScreenPatience = 30;
constexpr double kGestureGapSeconds = 0.3;
constexpr double kSettleSeconds = 0.6;

void TapWhenShown(Playthrough& game, std::string_view name) {
  if (!game.WaitFor([&] { return Scenes().FindNode(name) != nullptr; }, kScreenPatience)) {
    throw std::runtime_error(fmt::format("{} did not show", name));
  }
  // Being found only means that the node exists. The touch point is worked out after this pause,
  // so a node that was still moving is tapped where it has come to.
  game.Wait(kSettleSeconds);
  game.Tap(TouchPoint(ActiveNode(name)));
}

/// Starts again from the stored chapter as a developer does in the town's cheat window, and comes back into the town.
void StartFromStoredChapter(Playthrough& game, LevelBot& levels, const std::string& chapter, const std::string& day) {
  levels.EnterTown();
  // Popups are dealt with first, as one lying over the town could take the taps meant for the
  // items below.
  MoveOnTownPopups(game);
  // The four items are tapped in this order to bring up the cheat window. If it does not come, the
  // wait for its chapter field throws.
  for (const char* item :
       {"typography_sign/Click", "typography_bench/Click", "typography_press/Click", "typography_lanterns/Click"}) {
    game.Tap(TouchPoint(ActiveNode(item)));
    game.Wait(kGestureGapSeconds);
  }
  TapWhenShown(game, "Window/Frame/Body/Chapter/Field");
  // Typing names no target, so the field has to be tapped just before, here and for the day.
  game.Type(chapter);
  TapWhenShown(game, "Window/Frame/Body/Chapter/Day");
  game.Type(day);
  TapWhenShown(game, "Window/Frame/Body/Chapter/Button");
  levels.EnterTown();
}

// Taken by value, because a stored chapter changes the game options below and the caller's parsed
// options should stay as they are.
Verdict RunMonkey(MonkeyOptions options) {
  std::string chapter;
  std::string day;
  if (!options.fromSave.empty()) {
    // "01:3" gives chapter "01" and day "3". Without a colon the whole text becomes the chapter
    // and the day stays empty.
    const std::size_t colon = options.fromSave.find(':');
    chapter = options.fromSave.substr(0, colon);
    day = colon == std::string::npos ? "" : options.fromSave.substr(colon + 1);
    if (!cheat_input::IsDigits(chapter) || !cheat_input::IsDigits(day)) {
      throw std::runtime_error("--from-save takes a chapter and a day, such as 01:3");
    }
    // The first start only leads to the cheat window; the stored chapter brings its own story.
    options.game.leavesStoryOut = true;
  }

  Playthrough game(options.game);
  LevelBot levels(game);
  // From here on, a chapter that is not empty is the sign that the run starts from a save.
  if (!chapter.empty()) StartFromStoredChapter(game, levels, chapter, day);
  fmt::print("seed {}, {} gestures{}\n", options.seed, options.taps,
             chapter.empty()
                 ? ""
                 : fmt::format(", from chapter {} day {} at level {}", chapter, day, Contexts::Match3Level()));
  if (game.Errors() > 0) fmt::print("{} errors before the first gesture\n", game.Errors());

  StoryBot story(game, levels);
  Monkey monkey(game, options.seed);
  monkey.tellsEachGesture = options.tellsEachGesture;
  int stuck = 0;
  int checks = 0;
  // Used both during the loop and after it. It acts on the game as well as looking: when play is
  // possible the game is left in a level, otherwise it is restarted.
  const auto check = [&] {
    ++checks;
    // An empty result means that play is possible; otherwise it holds the reason to print.
    const std::optional<std::string> why = WhyPlayIsNotPossible(game, levels, story);
    if (!why) {
      fmt::print("gesture {}: back in a level, {} errors so far\n", monkey.Gestures(), game.Errors());
      return;
    }
    ++stuck;
    fmt::print("gesture {}: play is no longer possible: {}\nthe last gestures:\n{}", monkey.Gestures(), *why,
               monkey.Recent());
    if (options.tellsEachGesture) TreeStep(game, {});
    if (!options.picturesFolder.empty()) {
      // The count was raised above, so pictures are numbered from 1: the second stuck screen of
      // seed 7 becomes stuck_7_2.png. It is taken before the restart, which would take the screen
      // away.
      const std::string file = fmt::format("{}/stuck_{}_{}.png", options.picturesFolder, options.seed, stuck);
      game.platform.files.Write(file, EncodePng(game.TakePicture()));
      fmt::print("a picture of it: {}\n", file);
    }
    // A player who finds the game stuck kills it.
    game.Restart();
  };

  // Starts from the errors so far, so that those of the start-up are not blamed on the first
  // gesture.
  int errorsSeen = game.Errors();
  while (monkey.Gestures() < options.taps) {
    monkey.Act();
    if (game.Errors() > errorsSeen) {
      fmt::print("gesture {}: {} errors logged; the last gestures:\n{}", monkey.Gestures(), game.Errors() - errorsSeen,
                 monkey.Recent());
      // Moves the mark up, so that each error is reported once, close to the gestures that led to
      // it.
      errorsSeen = game.Errors();
    }
    // The last gesture is left to the check after the loop. With 1000 gestures and a check every
    // 500, one check comes at 500 and one at the end, not two in a row at 1000.
    if (monkey.Gestures() % options.checkEvery == 0 && monkey.Gestures() < options.taps) check();
  }
  // Runs whatever the interval, so even a run shorter than one interval is checked once.
  check();

  fmt::print("{} gestures, {} restarts, {} checks, {} stuck, {} errors\n", monkey.Gestures(), monkey.Restarts(), checks,
             stuck, game.Errors());
  return {.isPassed = stuck == 0 && game.Errors() == 0,
          .summary = Json::Members{{"seed", static_cast<int>(options.seed)},
                                   {"taps", monkey.Gestures()},
                                   {"restarts", monkey.Restarts()},
                                   {"checks", checks},
                                   {"stuck", stuck},
                                   {"errors", game.Errors()}}};
}

}  // namespace

CommandRun SetUpMonkey(CLI::App& command) {
  const auto options = std::make_shared<MonkeyOptions>();
  AddGameOptions(command, options->game);
  command.add_option("--seed", options->seed, "Seeds the monkey's choices (default: 1)");
  command.add_option("--taps", options->taps, "How many gestures to make (default: 1000)")->check(CLI::PositiveNumber);
  command
      .add_option("--check-every", options->checkEvery,
                  "Gestures between two looks at whether play is still possible (default: 500)")
      ->check(CLI::PositiveNumber);
  command.add_option("--from-save", options->fromSave,
                     "Start from the stored chapter CHAPTER:DAY of the town's cheat window, such as 01:3");
  command.add_option("--pictures", options->picturesFolder, "Put a picture of each screen that play is stuck on here")
      ->check(CLI::ExistingDirectory);
  command.add_flag("--trace", options->tellsEachGesture, "Print each gesture as it is made");
  return [options] { return RunMonkey(*options); };
}

}  // namespace ember::playtest
