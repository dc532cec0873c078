/// What a hit block sends flying to a goal's counter. The kinds tell the goals apart: the basket goal takes only
/// nails, the magic hat goal only candies. They carry nothing of their own.
#pragma once

#include "puzzle/board/contents/alive_content.h"

namespace ember {

class ItemFlyingToGoal : public ALiveContent {};

/// An item of a basket.
class Nail final : public ItemFlyingToGoal {};

/// The candy that a magic hat sends on every hit.
class MagicCandy final : public ItemFlyingToGoal {};

}  // namespace ember
