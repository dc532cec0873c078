/// The live events and offers that the content server has planned. A newer calendar replaces this one as a whole.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/json.h"
#include "events/calendar/calendar_event_handler.h"

namespace ember {

class EventsCalendar final {
 public:
  static std::shared_ptr<EventsCalendar> Default() { return std::make_shared<EventsCalendar>(); }

  /// Appends the entries of a document, leaving out those without a type. An empty text has none. Throws `DataError`
  /// for a malformed document, and then appends nothing.
  void Parse(std::string_view text);
  Json ToJson() const;

  /// The first entry with that id, or null.
  std::shared_ptr<CalendarBaseEventHandler> GetEvent(std::string_view id) const;
  /// The same, if it is an offer.
  std::shared_ptr<CalendarOfferHandler> GetOffer(std::string_view id) const;
  std::vector<std::shared_ptr<CalendarBaseEventHandler>> GetAllEvents() const { return _entries; }

  /// It came with the server's profile, and the events have not been brought into line with it yet. Not stored.
  bool FromServer = false;

 private:
  std::vector<std::shared_ptr<CalendarBaseEventHandler>> _entries;
};

}  // namespace ember
