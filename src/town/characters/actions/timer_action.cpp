/*
 * Turns the Timer of a description into a stream that waits that long; the entity plays no part.
 */
#include "town/characters/actions/timer_action.h"

#include "engine/data/field_types.h"

namespace ember {

void TimerDescription::Describe(Fields& fields) { fields("Timer", Timer); }

Stream TimerActionProcessor::Play(AIEntity& /*entity*/, std::shared_ptr<const TimerDescription> description) {
  return Stream::Timer(description->Timer);
}

}  // namespace ember
