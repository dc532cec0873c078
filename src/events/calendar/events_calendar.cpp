/*
 * Reads the calendar document into a list of shared entries, writes it back under the same key,
 * and finds entries by id. Parsing adds to what is already there, so the order of the documents
 * matters: lookups take the first match, and an entry appended later under a known id stays hidden
 * behind the earlier one.
 */
#include "events/calendar/events_calendar.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

constexpr const char* kSource = "event calendar";
constexpr const char* kEntriesKey = "events_calendar";

std::shared_ptr<CalendarBaseEventHandler> MakeEntry(std::string_view type) {
  // The class must be settled before the fields are read, since it decides which `Describe` runs.
  // The comparison is exact, so "offer" makes a plain entry.
  if (type == "Offer") return std::make_shared<CalendarOfferHandler>();
  return std::make_shared<CalendarBaseEventHandler>();
}

}  // namespace

void EventsCalendar::Parse(std::string_view text) {
  if (text.empty()) return;
  const Json document = Json::Parse(text, kSource);
  Reader reader(kSource, Strictness::Lenient);
  // The new entries go into a copy that replaces the list only at the end, so an exception on the
  // way leaves `_entries` unchanged. Only the pointers are copied; the earlier entries stay
  // shared.
  auto entries = _entries;
  reader.Within(kEntriesKey, document, [&] {
    const Json::Array& elements = document.At(kEntriesKey).AsArray();
    for (std::size_t index = 0; index < elements.size(); ++index) {
      const Json& element = elements[index];
      const Json* type = element.Find("type");
      if (!type || !type->IsString()) {
        EngineLog::Warning(fmt::format("The {} passes over entry {}, which has no type", kSource, index));
        continue;
      }
      ReadValue(*entries.emplace_back(MakeEntry(type->AsString())), element, reader);
    }
  });
  _entries = std::move(entries);
}

Json EventsCalendar::ToJson() const {
  Json::Array entries;
  for (const auto& entry : _entries) entries.push_back(WriteValue(*entry));
  Json document;
  document.Set(kEntriesKey, std::move(entries));
  return document;
}

std::shared_ptr<CalendarBaseEventHandler> EventsCalendar::GetEvent(std::string_view id) const {
  const auto found = std::ranges::find(_entries, id, &CalendarBaseEventHandler::id);
  return found != _entries.end() ? *found : nullptr;
}

std::shared_ptr<CalendarOfferHandler> EventsCalendar::GetOffer(std::string_view id) const {
  return std::dynamic_pointer_cast<CalendarOfferHandler>(GetEvent(id));
}

}  // namespace ember
