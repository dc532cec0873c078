/// Changes to a running level's board that no touch could make, for the tools that need a board set up just so: a
/// content of the level's catalogue put into a cell, as the developers' chip tools put one.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace ember::playtest {

/// Puts the catalogue's content `name`, such as "RiddleBomb", into the cell in place of what of its kind was there,
/// with that one's colour. Throws when no level runs, the cell is not in play or the catalogue no such content.
void PutOnBoard(std::string_view name, Vec2i cell);

}  // namespace ember::playtest
