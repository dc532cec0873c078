/*
 * Steps that let the game's time pass: for a fixed while, until a node comes, goes or can be
 * touched, or across hours in the background or a restart. The waiting steps hand a condition and
 * a limit to the playthrough and throw when the limit runs out first.
 */
#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/scene_manager.h"
#include "playtest/playthrough.h"
#include "playtest/screen.h"
#include "playtest/script/steps.h"

namespace ember::playtest {
namespace {

constexpr double kDefaultPatienceSeconds = 30;
constexpr double kSecondsPerHour = 3600;

void WaitForPresence(Playthrough& game, Arguments arguments, bool isWanted) {
  const std::string& name = arguments[0];
  const double limit = arguments.size() > 1 ? ParseAmount(arguments[1]) : kDefaultPatienceSeconds;
  // The name is looked up afresh at each check, so waiting for a node to go also waits for another
  // one that answers to the same name.
  if (game.WaitFor([&] { return (Scenes().FindNode(name) != nullptr) == isWanted; }, limit)) return;
  throw std::runtime_error(fmt::format("{} is {} there after {} s", name, isWanted ? "not" : "still", limit));
}

}  // namespace

void WaitStep(Playthrough& game, Arguments arguments) { game.Wait(ParseAmount(arguments[0])); }

void WaitForStep(Playthrough& game, Arguments arguments) { WaitForPresence(game, arguments, true); }

void WaitGoneStep(Playthrough& game, Arguments arguments) { WaitForPresence(game, arguments, false); }

void WaitTappableStep(Playthrough& game, Arguments arguments) {
  const std::string& name = arguments[0];
  const double limit = arguments.size() > 1 ? ParseAmount(arguments[1]) : kDefaultPatienceSeconds;
  // Stays as it is when the node never comes; otherwise the last reason from TouchPoint replaces
  // it.
  std::string problem = "is not there";
  const bool isTappable = game.WaitFor(
      [&] {
        const Node* node = Scenes().FindNode(name);
        if (!node) return false;
        try {
          // Called only for its checks, which throw when a finger would not reach the node; the
          // point is not needed.
          TouchPoint(*node);
          return true;
        } catch (const std::runtime_error& error) {
          problem = error.what();
          return false;
        }
      },
      limit);
  if (!isTappable) throw std::runtime_error(fmt::format("{} cannot be tapped after {} s: {}", name, limit, problem));
}

void SkipHoursStep(Playthrough& game, Arguments arguments) {
  // Read first, so that a wrong amount throws before the engine is paused.
  const double hours = ParseAmount(arguments[0]);
  Engine& engine = Engine::Current();
  engine.SetFocus(false);
  engine.SetPaused(true);
  // The clocks move while the engine is paused and without focus, so the game meets the hours as
  // time away: 1.5 hours are 5400 seconds in one leap.
  game.platform.clocks.Advance(hours * kSecondsPerHour);
  engine.SetFocus(true);
  engine.SetPaused(false);
  game.Tick();
}

void RestartStep(Playthrough& game, Arguments) { game.Restart(); }

}  // namespace ember::playtest
