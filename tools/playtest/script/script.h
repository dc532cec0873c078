/// A script has one step on each line: its name and its arguments, separated by blanks. An argument with blanks goes in
/// double quotes, inside which \", \\ and \n are known. A word that begins with # starts a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember::playtest {

class Playthrough;
struct Step;

struct ScriptLine {
  std::string source;
  int number = 0;
  std::string text;
  const Step* step = nullptr;
  std::vector<std::string> arguments;
};

struct Script {
  std::vector<ScriptLine> lines;
};

struct ScriptResult {
  /// How many passed.
  int steps = 0;
  /// The engine log's errors, and the step that failed.
  int errors = 0;
};

/// Throws, naming `source` and the line, for an unknown step, a wrong number of arguments or an open quote.
Script ParseScript(std::string_view text, const std::string& source);

/// Prints each step, stops at the first that fails or has an error logged, and then quits the game.
ScriptResult RunScript(const Script& script, Playthrough& game);

}  // namespace ember::playtest
