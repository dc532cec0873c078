/// Where a character or a seat faces. North is up on the screen. The numbers are stored.
#pragma once

namespace ember {

enum class Direction { NorthEast, SouthWest, NorthWest, SouthEast, North, East, South, West = 9 };

}  // namespace ember
