/// What the behaviours look up by their event's id: its entity, its saved state and its calendar entry. Each gives
/// null for an id that has none.
#pragma once

#include <memory>
#include <string_view>

namespace ember {

class CalendarBaseEventHandler;
class PlayerDataEntity;
struct MiniEventData;

namespace event_lookup {

PlayerDataEntity* EntityOf(std::string_view id);
std::shared_ptr<MiniEventData> StateOf(std::string_view id);
std::shared_ptr<CalendarBaseEventHandler> EntryOf(std::string_view id);

}  // namespace event_lookup
}  // namespace ember
