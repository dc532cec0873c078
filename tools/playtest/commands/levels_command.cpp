/*
 * Plays each level of a range several times with a bot and tallies wins, stuck games, errors and
 * booster use for each level. One game and one bot serve the whole run, with a restart after each
 * round, and the round's number sets the clock that the level starts with. A round that throws
 * counts as stuck and the run goes on. To pass, every level must be won at least once, with no
 * stuck round and no error.
 */
#include <map>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/scene/game_time.h"
#include "playtest/commands/game_options.h"
#include "playtest/puzzle/level_bot.h"

namespace ember::playtest {
namespace {

struct LevelsOptions {
  int from = 1;
  /// None: the last level that the game ships.
  int to = 0;
  int seeds = 10;
  /// Win rates are a level's own, without boosters, unless asked for.
  bool usesBoosters = false;
  /// Levels are reached from a free town.
  GameOptions game{.leavesStoryOut = true};
};

struct LevelTally {
  int games = 0;
  int wins = 0;
  int stuck = 0;
  int errors = 0;
  /// Games in which the bot pressed a booster.
  int withBoosters = 0;
};

/// A player sees a level's end screen for at least this long, and the game saves what the level settled meanwhile.
constexpr int kTicksBeforeRestart = kTicksPerSecond;

/// Spreads the games' seeds over the clock's milliseconds.
int ClockMillisecondOf(int game) {
  // Game 0 gets 0, game 1 gets 37 and game 9, the last by default, gets 333. The value depends on
  // the number alone, so a rerun starts each game with the same one.
  constexpr int kSpread = 37;
  return game * kSpread;
}

Verdict PlayLevels(const LevelsOptions& options) {
  Playthrough game(options.game);
  LevelBot bot(game);
  bot.usesBoosters = options.usesBoosters;
  std::map<int, LevelTally> tallies;
  for (int level = options.from; level <= options.to; ++level) {
    LevelTally& tally = tallies[level];
    for (int seed = 0; seed < options.seeds; ++seed) {
      // The game's count keeps running across rounds, so each round is charged the difference: 3
      // before and 5 after adds 2.
      const int errorsBefore = game.Errors();
      GameResult result;
      try {
        bot.EnterTown();
        bot.StartLevel(level, ClockMillisecondOf(seed));
        result = bot.PlayToTheEnd();
        game.Tick(kTicksBeforeRestart);
      } catch (const std::exception& error) {
        // Replaces the whole result, so moves and boosters fall back to their defaults. This also
        // holds for a level that was won but threw during the ticks after its end.
        result = {.outcome = GameResult::Outcome::Stuck, .detail = error.what()};
      }
      ++tally.games;
      // A comparison adds 1 when true and 0 when false; the lines like it below count the same
      // way.
      tally.wins += result.outcome == GameResult::Outcome::Won;
      tally.stuck += result.outcome == GameResult::Outcome::Stuck;
      tally.errors += game.Errors() - errorsBefore;
      tally.withBoosters += result.boosters > 0;
      fmt::print("level {:>3} game {:>3}: {} after {} moves and {} boosters{}\n", level, seed + 1,
                 ToString(result.outcome), result.moves, result.boosters,
                 result.detail.empty() ? "" : " (" + result.detail + ")");
      // Outside the try, so it follows a failed round too and the next one does not begin on a
      // stuck screen.
      game.Restart();
    }
  }

  if (bot.ignoredPlayTaps > 0) fmt::print("the play button had to be tapped again {} times\n", bot.ignoredPlayTaps);
  fmt::print("\n{:>6} {:>6} {:>6} {:>6} {:>7} {:>9}\n", "level", "games", "won", "stuck", "errors", "boosted");
  int games = 0;
  int neverWon = 0;
  int stuck = 0;
  int errors = 0;
  int withBoosters = 0;
  for (const auto& [level, tally] : tallies) {
    // Never divides by zero, since at least one seed is required and each round is counted. 7 wins
    // in 10 games print as 70%.
    fmt::print("{:>6} {:>6} {:>5.0f}% {:>6} {:>7} {:>9}\n", level, tally.games, 100.0 * tally.wins / tally.games,
               tally.stuck, tally.errors, tally.withBoosters);
    games += tally.games;
    // Counts levels, not games: a level adds 1 here only if all its games went without a win.
    neverWon += tally.wins == 0;
    stuck += tally.stuck;
    errors += tally.errors;
    withBoosters += tally.withBoosters;
  }
  // Lost games alone do not fail the run; one win in ten is enough for a level.
  return {.isPassed = neverWon == 0 && stuck == 0 && errors == 0,
          .summary = Json::Members{{"levels", static_cast<int>(tallies.size())},
                                   {"games", games},
                                   {"never_won", neverWon},
                                   {"stuck", stuck},
                                   {"errors", errors},
                                   {"games_with_boosters", withBoosters}}};
}

}  // namespace

CommandRun SetUpLevels(CLI::App& command) {
  const auto options = std::make_shared<LevelsOptions>();
  command.add_option("--from", options->from, "The first level (default: 1)")->check(CLI::PositiveNumber);
  command.add_option("--to", options->to, "The last level (default: the last that the game ships)")
      ->check(CLI::PositiveNumber);
  command.add_option("--seeds", options->seeds, "Games on each level (default: 10)")->check(CLI::PositiveNumber);
  command.add_flag("--boosters", options->usesBoosters, "Let the bot use the booster bar now and then");
  AddGameOptions(command, options->game);
  return [options] {
    // The option accepts only positive numbers, so 0 can only mean that it was not given. The
    // lookup waits until the run because it needs the parsed game options.
    if (options->to == 0) options->to = LastShippedLevel(options->game);
    // Compared after the default is filled in, so a first level beyond the last shipped one is
    // caught here as well.
    if (options->to < options->from) throw std::runtime_error("--to comes before --from");
    return PlayLevels(*options);
  };
}

}  // namespace ember::playtest
