/// Why a content was hit. A content remembers the reason of the last hit it accepted, and whoever reacts to its
/// destruction reads it.
#pragma once

#include <cstdint>

namespace ember {

enum class HitReason : std::int32_t {
  Unknown = 0,
  Matching = 1,
  NearMatch = 2,
  Riddle = 3,
  NearRiddle = 4,
  Explosion = 5,
  NearExplosion = 6,
  AboveDestroy = 7,
  /// Reaches contents outside the cells in play too.
  Reaction = 8,
  PetMove = 9,
  Collect = 10,
};

}  // namespace ember
