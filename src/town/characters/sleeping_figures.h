/// The characters' figures while the town sleeps behind the puzzle or another covering scene. Their objects stay where
/// they are, below the town's world, which does not sleep; only their animators rest, with their states and flags, so
/// that a figure hidden for a whole level costs no tick anything and goes on from the same pose when the town wakes.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace ember {

class CharactersContext;
class StateAnimator;

class SleepingFigures final {
 public:
  /// Rests the animator of every character's figure that is enabled now.
  static void PutToSleep(CharactersContext& characters);
  /// Enables again those that `PutToSleep` rested, and no other.
  static void Wake();

 private:
  std::vector<Ref<StateAnimator>> _resting;
};

}  // namespace ember
