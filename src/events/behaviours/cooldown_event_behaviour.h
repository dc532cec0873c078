/// An event that comes back: a success puts it to sleep for the entry's `sleep_in_hours`, and it repeats until it has
/// been shown `max_shows` times, or for ever when that is below 1.
#pragma once

#include "events/behaviours/base_event_behaviour.h"

namespace ember {

class CooldownEventBehaviour : public BaseEventBehaviour {
 protected:
  void SuccessEvent(PlayerDataEntity& entity) override;
};

}  // namespace ember
