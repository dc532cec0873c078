/*
 * Parses a script into a flat list of lines and then plays that list. Parsing splits each line
 * into words, looks the first up in the table of steps and checks the number of arguments, so that
 * such mistakes show before any step runs. An include is replaced by the lines of its file,
 * through the recursion from ParseText to ParseLine to Include and back. Running stops at the
 * first trouble, but quits the game in either case.
 */
#include "playtest/script/script.h"

#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/scene/game_time.h"
#include "platform/host/disk.h"
#include "playtest/playthrough.h"
#include "playtest/script/steps.h"

namespace ember::playtest {
namespace {

constexpr std::string_view kBlanks = " \t\r";
/// Ends a file that includes itself.
constexpr int kDeepestInclude = 8;

/// Takes a quoted word off the front of `rest`.
std::string TakeQuoted(std::string_view& rest) {
  // `rest` still begins with the opening quote, so reading starts at index 1.
  std::string word;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] == '"') {
      // The rest begins right behind the closing quote, so "a"b makes two words, a and b.
      rest.remove_prefix(i + 1);
      return word;
    }
    // A backslash stands for the character after it, save that \n is a line break: \" gives a
    // quote and \t a plain t. At the very end of the line it escapes nothing, and the quote counts
    // as open.
    const bool isEscape = rest[i] == '\\' && i + 1 < rest.size();
    if (isEscape) ++i;
    word += isEscape && rest[i] == 'n' ? '\n' : rest[i];
  }
  throw std::runtime_error("the quote is never closed");
}

std::string TakePlain(std::string_view& rest) {
  std::string word(rest.substr(0, rest.find_first_of(kBlanks)));
  rest.remove_prefix(word.size());
  return word;
}

std::vector<std::string> SplitWords(std::string_view rest) {
  std::vector<std::string> words;
  while (true) {
    const std::size_t start = rest.find_first_not_of(kBlanks);
    // A # inside a word is part of it: a#b stays whole, while a #b leaves only a.
    if (start == rest.npos || rest[start] == '#') return words;
    rest.remove_prefix(start);
    words.push_back(rest.front() == '"' ? TakeQuoted(rest) : TakePlain(rest));
  }
}

void ParseText(Script& script, std::string_view text, const std::string& source, int depth);

void Include(Script& script, const std::string& file, const std::string& source, int depth) {
  // The script itself has depth 0, so eight includes may be nested and the ninth throws.
  if (depth == kDeepestInclude) throw std::runtime_error("the includes never end");
  // The path starts at the folder of the including file, not at the working directory.
  const std::string path = std::filesystem::path(source).parent_path() / file;
  ParseText(script, OpenFile(path, O_RDONLY).ReadAll(), path, depth + 1);
}

void ParseLine(Script& script, ScriptLine line, int depth) {
  const std::vector<std::string> words = SplitWords(line.text);
  if (words.empty()) return;
  const Step& step = FindStep(words.front());
  if (!step.Takes(words.size() - 1)) throw std::runtime_error(fmt::format("write: {} {}", step.name, step.parameters));
  // Must come before the line is stored: the run function of this step is null, and RunLine calls
  // it unchecked.
  if (step.name == "include") return Include(script, words[1], line.source, depth);
  line.step = &step;
  line.arguments.assign(words.begin() + 1, words.end());
  script.lines.push_back(std::move(line));
}

void ParseText(Script& script, std::string_view text, const std::string& source, int depth) {
  int number = 0;
  for (const std::string& line : Split(text, '\n')) {
    try {
      ParseLine(script, {.source = source, .number = ++number, .text = line}, depth);
    } catch (const std::exception& error) {
      // Each level of include adds its own place in front, so an error reads like main:3: part:7:
      // and then the problem.
      throw std::runtime_error(fmt::format("{}:{}: {}", source, number, error.what()));
    }
  }
}

/// Returns whether the step did all it should.
bool RunLine(const ScriptLine& line, Playthrough& game) {
  fmt::print("{:>5} {:>9.2f}s  {}\n", line.number, GameTime::RealNow(), line.text);
  try {
    line.step->run(game, line.arguments);
    return true;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}:{}: {}\n", line.source, line.number, error.what());
    return false;
  }
}

}  // namespace

Script ParseScript(std::string_view text, const std::string& source) {
  Script script;
  ParseText(script, text, source, 0);
  return script;
}

ScriptResult RunScript(const Script& script, Playthrough& game) {
  ScriptResult result;
  fmt::print("{:>5} {:>10}  {}\n", "line", "time", "step");
  for (const ScriptLine& line : script.lines) {
    if (game.Errors() > 0) break;
    if (!RunLine(line, game)) {
      ++result.errors;
      break;
    }
    // A step that returned normally but left an error in the log does not count as passed.
    if (game.Errors() == 0) ++result.steps;
  }
  game.Quit();
  // Read after quitting, so that errors logged on the way out count too.
  result.errors += game.Errors();
  return result;
}

}  // namespace ember::playtest
