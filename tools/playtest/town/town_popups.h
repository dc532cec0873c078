/// The windows that the town opens by itself (a reward, a daily bonus, an offer, the wheel, a live event's chest), and
/// the button of each that moves a player on.
#pragma once

#include <string>
#include <vector>

namespace ember::playtest {

class Playthrough;

/// The buttons that close a window which only tells something, or move a story on.
extern const std::vector<std::string> kOnwardButtons;

/// Moves on every window that opened by itself, with its onward button, until none is left in the way; returns how
/// many touches that took.
int MoveOnTownPopups(Playthrough& game);

}  // namespace ember::playtest
