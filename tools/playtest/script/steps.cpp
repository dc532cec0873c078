/*
 * Holds the table of steps and all that is read from it: the lookup by name, the check of the
 * number of arguments and the help text. The parameters text of an entry is both shown to the user
 * and counted by Takes, so its wording decides which calls are accepted. ParseAmount is the shared
 * reader for the numbers in arguments; it sets the one range that they must keep to.
 */
#include "playtest/script/steps.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace ember::playtest {
namespace {

// Parameters are parted by single blanks, with a bracket only around an optional one, because
// Takes counts both characters. Optional ones go last, since arguments are matched by position.
// The help lists the steps in this order.
constexpr Step kSteps[] = {
    {"tap", "PLACE", "Touch and lift; fails if the node is covered or off the screen", TapStep},
    {"tap-if-shown", "NAME SECONDS",
     "Run until the node is active, for so long at most, and tap it if it came; a window that opens only sometimes",
     TapIfShownStep},
    {"hold", "PLACE [SECONDS]", "A long press, of a second by default", HoldStep},
    {"drag", "FROM TO [SECONDS]", "Move a finger from one place to another", DragStep},
    {"type", "TEXT", "Type on the keyboard", TypeStep},
    {"erase", "[COUNT]", "Press backspace", EraseStep},
    {"enter", "", "Press enter", EnterStep},
    {"back", "", "Press the back key", BackStep},
    {"wait", "SECONDS", "Let the game run", WaitStep},
    {"wait-for", "NAME [SECONDS]", "Run until the node is active, 30 seconds at most by default", WaitForStep},
    {"wait-gone", "NAME [SECONDS]", "Run until no such node is active", WaitGoneStep},
    {"wait-tappable", "NAME [SECONDS]",
     "Run until the node is active, on the screen and not covered, 30 seconds at most by default", WaitTappableStep},
    {"skip-hours", "HOURS", "Leave the game in the background for so long", SkipHoursStep},
    {"restart", "", "Quit and start again with the same saves", RestartStep},
    {"expect-text", "NAME TEXT", "Fail unless the first label at or below the node shows this text", ExpectTextStep},
    {"tree", "[NAME]", "Print the active nodes, with their behaviours and texts", TreeStep},
    {"shot", "FILE", "Save a picture of the screen as a PNG file", ShotStep},
    {"play-level", "[MOVES]",
     "Let the bot play the running level to its end; with MOVES, make that many moves and return as the last begins",
     PlayLevelStep},
    {"put", "CONTENT CELL", "Put a content of the level's catalogue into the cell, as \"put RiddleBomb Slot_4x4\"",
     PutStep},
    {"include", "FILE", "Take the steps of another script, whose path starts at this one's folder", nullptr},
};

/// Keeps every count of ticks and nanoseconds far from overflowing.
constexpr double kLargestAmount = 1e6;

}  // namespace

bool Step::Takes(std::size_t argumentCount) const {
  // "NAME [SECONDS]" has one blank and one bracket, so at most two arguments and at least one. An
  // empty text needs its own case, or it would count as one parameter.
  const std::size_t most = parameters.empty() ? 0 : std::ranges::count(parameters, ' ') + 1;
  const std::size_t optional = std::ranges::count(parameters, '[');
  return argumentCount <= most && argumentCount >= most - optional;
}

const Step& FindStep(std::string_view name) {
  // The result points into a table that lives as long as the program, so a parsed line may keep
  // its address.
  const Step* step = std::ranges::find(kSteps, name, &Step::name);
  if (step == std::end(kSteps)) throw std::runtime_error(fmt::format("there is no step \"{}\"", name));
  return *step;
}

std::string DescribeSteps() {
  std::string text = "Steps, one on each line:\n";
  for (const Step& step : kSteps) {
    // Name and parameters are padded to 28 characters. Longer ones are not cut; they push their
    // description to the right.
    text += fmt::format("  {:<28}{}\n", fmt::format("{} {}", step.name, step.parameters), step.description);
  }
  return text +
         "A NAME is a node's name or the end of its path, such as Settings/Close. A place is a NAME, or @X,Y in\n"
         "shares of the screen from its lower left corner. Put text with blanks in double quotes; # starts a comment.";
}

double ParseAmount(std::string_view text) {
  const std::optional<double> amount = ParseNumber<double>(text);
  // Infinity is above the limit, and NaN fails both comparisons, so neither gets through.
  if (amount && *amount >= 0 && *amount <= kLargestAmount) return *amount;
  throw std::runtime_error(fmt::format("\"{}\" is not a number from 0 to {}", text, kLargestAmount));
}

}  // namespace ember::playtest
