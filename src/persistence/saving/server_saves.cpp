/*
 * Splits the server's profile into typed parts by node name, without touching the device. The
 * parts are filled one after another into a local value, so an exception on the way gives the
 * caller nothing rather than half a profile.
 */
#include "persistence/saving/server_saves.h"

#include "engine/core/strings.h"
#include "events/calendar/events_calendar.h"
#include "persistence/saving/profile_nodes.h"
#include "protocol/torvix_profile_save_data.h"

namespace ember {
namespace {

/// A node that is missing or blank is no record; one that is there must be one.
template <class T>
std::optional<T> ReadRecord(const TorvixProfileSaveData& profile, const char* node) {
  // A blank text counts as missing here and is not handed to the parser.
  if (!profile.ContainsKey(node) || IsBlank(profile.GetString(node))) return std::nullopt;
  return profile.GetValue<T>(node);
}

// Gives the node's text unparsed; a missing node and an empty one look the same to the caller.
std::string ReadText(const TorvixProfileSaveData& profile, const char* node) {
  return profile.ContainsKey(node) ? profile.GetString(node) : std::string();
}

}  // namespace

ServerSaves ServerSaves::Read(const TorvixProfileSaveData& profile) {
  ServerSaves saves;
  saves.characters = ReadText(profile, ProfileNodes::kCharacters);
  saves.quests = ReadRecord<ActiveQuestsStateData>(profile, ProfileNodes::kQuests);
  saves.objects = ReadRecord<SceneStateData>(profile, ProfileNodes::kObjects);
  saves.calendarText = ReadText(profile, ProfileNodes::kCalendar);
  // The calendar starts from the default one and then parses the text into it.
  if (!saves.calendarText.empty()) {
    saves.calendar = EventsCalendar::Default();
    saves.calendar->Parse(saves.calendarText);
  }
  saves.eventsText = ReadText(profile, ProfileNodes::kEvents);
  // The events node is kept twice: as text, and as a record for use in memory.
  saves.events = ReadRecord<MiniEventsListData>(profile, ProfileNodes::kEvents);
  saves.friends = ReadRecord<FriendsCooldownStateData>(profile, ProfileNodes::kFriends);
  saves.playerName = ReadText(profile, ProfileNodes::kPlayerName);
  saves.resources = ReadRecord<ResourceData>(profile, ProfileNodes::kResources);
  saves.boosterTutorData = ReadRecord<BoosterTutorData>(profile, ProfileNodes::kBoosterTutorData);
  return saves;
}

}  // namespace ember
