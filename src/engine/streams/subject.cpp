/*
 * Turns calls made by hand into a stream, by way of two events in a state that the stream shares.
 */
#include "engine/streams/subject.h"

#include <utility>

namespace ember {

void Subject::Next() const { _state->ticked.Raise(); }

void Subject::Complete() const {
  // Marked first, so that whoever subscribes from a handler completes at once.
  if (!std::exchange(_state->hasCompleted, true)) _state->completed.Raise();
}

Stream Subject::AsStream() const {
  return Stream::Create([state = _state](const Observer& observer) {
    if (state->hasCompleted) return observer.Complete();
    state->ticked.Add(observer.Owner(), [observer] { observer.Next(); });
    state->completed.Add(observer.Owner(), [observer] { observer.Complete(); });
  });
}

}  // namespace ember
