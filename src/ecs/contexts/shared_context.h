/// What outlives every scene: above all the scene switcher, whose entity is `Active` while a change is under way.
#pragma once

#include <memory>

#include "engine/entities/component_table.h"

namespace ember {

class GameProductManager;
class Loading;

// clang-format off
#define EMBER_SHARED_COMPONENTS(ROW, DECLARED)                                                      \
  ROW(UniqueFlag, Update, update)                                                                   \
  ROW(Unique, Loading, loading, (std::shared_ptr<Loading>, value))                                  \
  ROW(Unique, GameProductManager, gameProductManager, (std::shared_ptr<GameProductManager>, value)) \
  ROW(Flag, Active)                                                                                 \
  ROW(UniqueFlag, FacebookLoggedIn, facebookLoggedIn)
// clang-format on

EMBER_DECLARE_COMPONENTS(Shared, EMBER_SHARED_COMPONENTS)

class SharedContext final : public SharedContextBase {};

}  // namespace ember
