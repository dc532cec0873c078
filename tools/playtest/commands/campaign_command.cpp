/*
 * Lets a bot play the story day by day in one game, prints how far it got and turns that into a
 * verdict. The set-up function binds the command line to a shared options object and returns a run
 * that starts the game once parsing is over. A story that stops with an exception still gives a
 * full summary, since the progress is read from the bot after the catch.
 */
#include <limits>
#include <memory>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "playtest/commands/game_options.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/town/story_bot.h"

namespace ember::playtest {
namespace {

struct CampaignOptions {
  GameOptions game;
  /// The story's days to play, from the first; all of them unless set.
  int days = std::numeric_limits<int>::max();
};

Verdict PlayCampaign(const CampaignOptions& options) {
  Playthrough game(options.game);
  // As on a desktop, saves are written on a thread of their own.
  game.platform.files.SetWritingBehind(true);
  LevelBot levels(game);
  StoryBot story(game, levels, /*restarts=*/true);
  std::string failure;
  try {
    story.PlayDays(options.days);
  } catch (const std::exception& error) {
    // Copied, because the exception is gone after this block while the summary and the verdict
    // still need its text.
    failure = error.what();
    fmt::print("the story stopped: {}\ntasks: {}\n", failure, story.TaskStates());
  }
  const StoryProgress& progress = story.Progress();
  fmt::print("{} of {} tasks done, {} of {} levels won, {} touches, {} restarts\n", progress.completed,
             progress.tasks.size(), progress.levelsWon, progress.levelsPlayed, progress.touches, progress.restarts);
  Json::Members summary{{"days", static_cast<int>(progress.tasksOfEachDay.size())},
                        {"tasks_total", static_cast<int>(progress.tasks.size())},
                        {"tasks_done", progress.completed},
                        {"levels_played", progress.levelsPlayed},
                        {"levels_won", progress.levelsWon},
                        {"touches", progress.touches},
                        {"restarts", progress.restarts},
                        {"errors", game.Errors()}};
  if (!failure.empty()) summary.emplace_back("failure", failure);
  // Three conditions must hold together: a story played to its end still fails if the game counted
  // a single error.
  return {.isPassed = failure.empty() && progress.IsDone() && game.Errors() == 0, .summary = std::move(summary)};
}

}  // namespace

CommandRun SetUpCampaign(CLI::App& command) {
  // Shared, because the parser writes into this object and the returned run reads it after this
  // function has ended.
  const auto options = std::make_shared<CampaignOptions>();
  AddGameOptions(command, options->game);
  command.add_option("--days", options->days, "Play only this many of the story's days, from the first")
      ->check(CLI::PositiveNumber);
  return [options] { return PlayCampaign(*options); };
}

}  // namespace ember::playtest
