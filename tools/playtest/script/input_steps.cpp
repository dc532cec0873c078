/*
 * Turns the touch and keyboard steps of a script into calls on the playthrough. A place is
 * resolved by PointOf to a point on the display before a finger goes down, and for a named node to
 * be pressed this includes the check that the finger would reach it. A place that cannot be
 * resolved throws, which fails the step.
 */
#include <stdexcept>

#include "engine/scene/scene_manager.h"
#include "playtest/playthrough.h"
#include "playtest/screen.h"
#include "playtest/script/steps.h"

namespace ember::playtest {
namespace {

constexpr double kLongPressSeconds = 1;
constexpr double kDragSeconds = 0.25;
/// What a window takes to spring open, so that the touch lands where it rests.
constexpr double kSettleSeconds = 0.8;

/// `locate` says where a named node is.
Vec2 PointOf(const Playthrough& game, std::string_view place, Vec2 (*locate)(const Node&)) {
  // Only a named node goes through `locate`; a point written as @X,Y is touched whatever lies
  // there.
  if (!place.starts_with('@')) return locate(ActiveNode(place));
  const std::size_t comma = place.find(',');
  if (comma == place.npos) throw std::runtime_error("write a point as @X,Y");
  const Vec2 share(ParseAmount(place.substr(1, comma - 1)), ParseAmount(place.substr(comma + 1)));
  // Negative shares have already been refused by ParseAmount. On a display of 1000 by 2000,
  // @0.5,0.25 gives (500, 500).
  if (share.x > 1 || share.y > 1) throw std::runtime_error("a point's X and Y go from 0 to 1");
  return share * Vec2(game.platform.display.size);
}

}  // namespace

void TapStep(Playthrough& game, Arguments arguments) { game.Tap(PointOf(game, arguments[0], TouchPoint)); }

void TapIfShownStep(Playthrough& game, Arguments arguments) {
  const std::string& name = arguments[0];
  // A node that does not come in time is no failure: the step ends without a touch.
  if (!game.WaitFor([&] { return Scenes().FindNode(name) != nullptr; }, ParseAmount(arguments[1]))) return;
  game.Wait(kSettleSeconds);
  // Looked up again, since the node may have gone while the game ran on; the step then fails.
  game.Tap(TouchPoint(ActiveNode(name)));
}

void HoldStep(Playthrough& game, Arguments arguments) {
  const double seconds = arguments.size() > 1 ? ParseAmount(arguments[1]) : kLongPressSeconds;
  game.Hold(PointOf(game, arguments[0], TouchPoint), seconds);
}

void DragStep(Playthrough& game, Arguments arguments) {
  const Vec2 from = PointOf(game, arguments[0], TouchPoint);
  // Only the start has to be reachable. A named end may be covered, as a drop target often is.
  const Vec2 to = PointOf(game, arguments[1], ScreenCenter);
  game.Drag(from, to, arguments.size() > 2 ? ParseAmount(arguments[2]) : kDragSeconds);
}

void TypeStep(Playthrough& game, Arguments arguments) { game.Type(arguments[0]); }

void EraseStep(Playthrough& game, Arguments arguments) {
  // The cast drops a fraction: 2.7 presses twice and 0.5 not at all.
  const int count = arguments.empty() ? 1 : static_cast<int>(ParseAmount(arguments[0]));
  for (int press = 0; press < count; ++press) game.Press(InputKey::Backspace);
}

void EnterStep(Playthrough& game, Arguments) { game.Press(InputKey::Enter); }

void BackStep(Playthrough& game, Arguments) { game.Press(InputKey::Back); }

}  // namespace ember::playtest
