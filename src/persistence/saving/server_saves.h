/// The saved parts that the server's profile holds, read all at once, before any of them replaces the device's: a node
/// that cannot be read then costs nothing. A node that is missing is empty or absent here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "events/calendar/mini_event_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"

namespace ember {

class EventsCalendar;
class TorvixProfileSaveData;

struct ServerSaves {
  /// Throws `DataError` when a node is not what its name says.
  static ServerSaves Read(const TorvixProfileSaveData& profile);

  std::string characters;
  std::optional<ActiveQuestsStateData> quests;
  std::optional<SceneStateData> objects;
  std::string calendarText;
  /// Null when the profile has no calendar.
  std::shared_ptr<EventsCalendar> calendar;
  std::string eventsText;
  std::optional<MiniEventsListData> events;
  std::optional<FriendsCooldownStateData> friends;
  std::string playerName;
  std::optional<ResourceData> resources;
  std::optional<BoosterTutorData> boosterTutorData;
};

}  // namespace ember
