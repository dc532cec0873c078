/// The boosters of the puzzle's characters. Each is only a `CumulitiveBooster` that its own reaction recognises (see
/// character_booster_reactions.h); the two that carry a setting take it from the level's booster template.
#pragma once

#include "puzzle/boosters/character/cumulitive_booster.h"

namespace ember {

/// The cat: butterflies go for chips of one colour.
class TibbsBooster final : public CumulitiveBooster {
 public:
  int DestroyCount = 10;
  void Describe(Fields& fields) override;
};

/// A line bomb, one way or the other.
class MarlaBooster final : public CumulitiveBooster {};

/// An area bomb.
class DorrinBooster final : public CumulitiveBooster {};

/// A bomb that clears both diagonals.
class OsricBooster final : public CumulitiveBooster {};

/// A line bomb and an area bomb together.
class DuvirirBooster final : public CumulitiveBooster {};

/// Two riddle bombs together.
class VorireBooster final : public CumulitiveBooster {};

/// Airplanes from the hand.
class FinnBooster final : public CumulitiveBooster {
 public:
  int AirplanesCount = 3;
  void Describe(Fields& fields) override;
};

}  // namespace ember
