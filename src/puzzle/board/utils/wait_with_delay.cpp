/*
 * Times how long the predicate has stayed true, dropping the start time whenever it fails.
 */
#include "puzzle/board/utils/wait_with_delay.h"

#include "engine/scene/game_time.h"

namespace ember {

bool WaitWithDelay::KeepWaiting() {
  if (!_predicate()) {
    _lastTrue.reset();
    return true;
  }
  const double now = GameTime::Now();
  if (!_lastTrue) _lastTrue = now;
  // With a delay of 0.25 and a first true at 10.0, the frame at 10.25 still waits and the next
  // later one ends it.
  return *_lastTrue + _delay >= now;
}

}  // namespace ember
