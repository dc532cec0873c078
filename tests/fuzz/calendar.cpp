// The calendar of live events and offers, from the content server or the server's profile.
#include "engine/data/json.h"
#include "events/calendar/events_calendar.h"
#include "support/fuzz_support.h"

using namespace ember;

std::vector<std::string> fuzz::Seeds() { return {fuzz::ContentFile("game-p1/settings/events_calendar_v2.dat")}; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  EventsCalendar calendar;
  if (!fuzz::Reads([&] { calendar.Parse(fuzz::Text(data, size)); })) return 0;
  // The calendar is kept by writing it out; what was taken in must come back.
  std::string written;
  if (!fuzz::Reads([&] { written = calendar.ToJson().Dump(); })) return 0;
  EventsCalendar again;
  if (!fuzz::Reads([&] { again.Parse(written); })) {
    fuzz::Fault("the calendar does not read back as it was written: " + written.substr(0, 400));
  }
  if (again.GetAllEvents().size() != calendar.GetAllEvents().size()) {
    fuzz::Fault("the calendar loses entries when written: " + written.substr(0, 400));
  }
  return 0;
}
