/// Plays the story's comics, page by page, and tells of the events that its pages raise.
#pragma once

#include <set>
#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

// TODO(#6): the player itself: its pages, skipping, and raising the events.
class ComicsPlayer final : public Behaviour {
 public:
  /// Every event raised so far, as it was named.
  std::set<std::string, std::less<>> EventCalled;
  /// Raised with the name of each event.
  Event<const std::string&> EventPush;
};

}  // namespace ember
