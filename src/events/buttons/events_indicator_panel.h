/// Gathers the indicators of the running live events, one above the other: each time it shows, and whenever an event
/// starts or stops running while it shows.
#pragma once

#include <set>
#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class EventsIndicatorPanel final : public Behaviour {
 public:
  /// The height between two indicators.
  float HdeltaInGroup = 0;

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  void Gather();
  /// Whether to ask for the indicator of an event that has none. An event whose calendar entry names no indicator is
  /// reported once in the run, and not asked for again while its entry stays so.
  static bool ShouldAskFor(const std::string& eventId, bool entryNamesIndicator);

  static inline std::set<std::string> _reportedWithoutIndicator;
};

}  // namespace ember
