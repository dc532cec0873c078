/// What the movement actions share: moving a character's isometric object, the cells under it, its timelines.
#pragma once

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "engine/streams/stream.h"

namespace ember {

class CharactersEntity;
class Contexts;
class IsoObject;

class WalkHelpers final {
 public:
  /// A linear move of the object's isometric position, for a sequence.
  static Tween MoveTween(IsoObject& walker, Vec3 to, float seconds);
  /// Frees the cells of the walk grid under the character.
  static void FreeCellsUnder(Contexts& contexts, const CharactersEntity& character);
  /// Stops what the character's director plays, and by default lets go of the timeline too.
  static void StopTimeline(const CharactersEntity& character, bool clear = true);
  /// Completes when the character's view has played it, or at once without one.
  static Stream PlayJumpOffAnimationAsObservable(const CharactersEntity& character);
  static Stream PlayJumpToAnimationAsObservable(const CharactersEntity& character);
};

}  // namespace ember
