/*
 * Plays the story to the start of a chosen day, makes the game save, and joins the saved files
 * into one stored chapter. The order is what keeps the result sound: the numbers are checked, the
 * story is played, the save is given time to land, and the composed text is parsed. The output
 * file is opened only after all that, so an exception on the way leaves an earlier file as it was.
 */
#include <fstream>
#include <memory>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "debug/town/cheat_input.h"
#include "debug/town/stored_chapter.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/saving/aes_tool.h"
#include "playtest/commands/game_options.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/town/story_bot.h"

namespace ember::playtest {
namespace {

struct ChapterSaveOptions {
  std::string chapter = "01";
  std::string day = "1";
  std::string out;
  GameOptions game;
};

/// Time for the save that is asked for to reach every file.
constexpr double kSaveSeconds = 2;

/// Plays the story up to the start of the day: the first day starts as the town first comes up, a later one as the
/// day before ends.
void PlayUpToTheDay(Playthrough& game, const std::string& day) {
  LevelBot levels(game);
  const int number = std::stoi(day);
  if (number == 1) return levels.EnterTown();
  StoryBot story(game, levels);
  // The end of one day is the start of the next, so day 3 takes two days of play.
  story.PlayDays(number - 1);
  // Play can end before the days asked for. For day 5 four days must have been played; with three
  // the save would be of the wrong moment, so this throws.
  if (static_cast<int>(story.Progress().tasksOfEachDay.size()) < number - 1) {
    throw std::runtime_error(fmt::format("the story has no day {}", number - 1));
  }
}

// Throws with the path when the file cannot be read, so that no chapter is composed with a part
// left out.
std::string SavedText(const std::string& path) {
  const std::optional<std::string> text = FileManager::ReadTextFromFile(path);
  if (!text) throw std::runtime_error("the game saved no " + path);
  return *text;
}

std::string ComposeFromSaves() {
  // The resources are read through AESTool, while the other three parts are read as plain text.
  const std::optional<std::string> resources = AESTool::ReadFile(Paths::ResourceFilePath());
  if (!resources) throw std::runtime_error("the game saved no resources");
  return StoredChapter::Compose(SavedText(Paths::SceneDataFilePath()), *resources,
                                SavedText(Paths::ActiveQuestFilePath()), SavedText(Paths::CharacterStatesFilePath()));
}

Verdict SaveChapter(const ChapterSaveOptions& options) {
  // Checked before the game starts, so that a mistyped number costs no play and PlayUpToTheDay
  // converts only digits.
  if (!cheat_input::IsDigits(options.chapter) || !cheat_input::IsDigits(options.day)) {
    throw std::runtime_error("a chapter and a day are numbers");
  }
  // One name serves twice: as the id of the task that must exist, and as the name under which the
  // text is parsed back.
  const std::string name = StoredChapter::NameOf(options.chapter, options.day);
  Playthrough game(options.game);
  PlayUpToTheDay(game, options.day);
  if (!Contexts::sharedInstance().quests.ById(name)) throw std::runtime_error("the story has no task " + name);

  Contexts::sharedInstance().playerData.Save();
  // The parts are read from disk next; without this wait they could be missing or left from an
  // earlier save.
  game.Wait(kSaveSeconds);
  const std::string text = ComposeFromSaves();
  // Read back as the game will, so that a save that it could not start from is never written.
  StoredChapter::Parse(text, name);

  std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
  file << text << '\n';
  // A stream that failed to open stays failed, so this one test covers opening, writing and
  // flushing.
  if (!file.flush()) throw std::runtime_error("cannot write " + options.out);
  fmt::print("{} saved at the start of its day: {}\n", name, options.out);
  // Errors fail the verdict even though the file has been written by now. The byte count leaves
  // out the final newline.
  return {
      .isPassed = game.Errors() == 0,
      .summary = Json::Members{{"chapter", name}, {"bytes", static_cast<int>(text.size())}, {"errors", game.Errors()}}};
}

}  // namespace

CommandRun SetUpChapterSave(CLI::App& command) {
  const auto options = std::make_shared<ChapterSaveOptions>();
  AddGameOptions(command, options->game);
  command.add_option("--chapter", options->chapter, "The chapter, as it is typed in the cheat window (default: 01)");
  command.add_option("--day", options->day, "The day whose start is saved (default: 1)");
  command.add_option("--out", options->out, "The file to write, such as the stored chapters' folder in assets")
      ->required();
  return [options] { return SaveChapter(*options); };
}

}  // namespace ember::playtest
