/*
 * Moves its node each frame by curve offsets from the position that `Play` recorded, until the
 * flight time has passed.
 */
#include "puzzle/ui/tutorial/bubble_fly.h"

#include <algorithm>

#include "engine/scene/game_time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void BubbleFly::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("FlyTime", FlyTime);
  fields("XCurve", XCurve);
  fields("YCurve", YCurve);
  fields("UpDistance", UpDistance);
  fields("WidthDistance", WidthDistance);
  fields("PlayOnAwake", PlayOnAwake);
  fields("KillOnFinish", KillOnFinish);
}

void BubbleFly::OnStart() {
  if (PlayOnAwake) Play();
}

void BubbleFly::Play() {
  _currentTime = 0;
  _isPlaying = true;
  _startPosition = GetNode().Position();
}

void BubbleFly::OnUpdate() {
  if (!_isPlaying) return;
  _currentTime += GameTime::Delta();
  // With a `FlyTime` of 10, 2.5 seconds give 0.25. The clamp makes the last frame land on the
  // curves' end, and a time of zero or less jumps there without dividing.
  const float share = FlyTime > 0 ? std::clamp(_currentTime / FlyTime, 0.0f, 1.0f) : 1.0f;
  // Only x and y belong to the flight; a depth changed meanwhile is kept.
  const Vec3 now = GetNode().Position();
  GetNode().SetPosition(
      {_startPosition.x + XCurve.At(share) * WidthDistance, _startPosition.y + YCurve.At(share) * UpDistance, now.z});
  if (_currentTime > FlyTime) {
    _isPlaying = false;
    if (KillOnFinish) GetNode().Destroy();
  }
}

}  // namespace ember
