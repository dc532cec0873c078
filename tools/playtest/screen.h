/// What a player can see and reach on the screen. A function that has no answer throws, saying why.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace ember::playtest {

/// The first active node whose path ends in `name`.
Node& ActiveNode(std::string_view name);

/// The node's middle, in the display's coordinates.
Vec2 ScreenCenter(const Node& node);
/// As `ScreenCenter`, provided that it is on the screen and a finger put there would reach the node.
Vec2 TouchPoint(const Node& node);
/// As `TouchPoint`, for a thing of the world that takes the touches which land on the interface in front of it too:
/// only another thing of the world can be in its way.
Vec2 TouchPointThroughInterface(const Node& node);

/// Whether the node's middle is on the screen with nothing in front of it, as a text is that the player can read though
/// a finger on it would press what holds it.
bool InSight(const Node& node);

/// The text of the node's own label, if it has one.
std::optional<std::string> OwnText(const Node& node);
/// The text of the first label that is shown at or below the node.
std::string ShownText(const Node& node);

}  // namespace ember::playtest
