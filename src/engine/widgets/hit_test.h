/// What lies under a point of the screen, given in the display's pixels.
#pragma once

#include "engine/core/math.h"

namespace ember {

class Node;

/// The frontmost node of any canvas that catches a finger there, or null.
Node* InterfaceAt(Vec2 screen);
inline bool IsOverInterface(Vec2 screen) { return InterfaceAt(screen) != nullptr; }

/// What a finger there would press: the interface, or else the frontmost hit shape that the main camera sees.
/// Null for neither.
Node* PointerTargetAt(Vec2 screen);
/// The frontmost hit shape that the main camera sees there, whatever interface lies over it; null for none.
Node* WorldTargetAt(Vec2 screen);

}  // namespace ember
