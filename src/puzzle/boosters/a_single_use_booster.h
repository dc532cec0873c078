/// A booster that acts at once: no target, no confirmation and no cancel.
#pragma once

#include "puzzle/boosters/a_booster.h"

namespace ember {

class ASingleUseBooster : public ABooster {};

}  // namespace ember
