/// The names under which the saved parts are kept in the server's profile.
#pragma once

namespace ember::ProfileNodes {

inline constexpr const char* kCharacters = "characters";
inline constexpr const char* kQuests = "quests";
inline constexpr const char* kTutorState = "tutorState";
inline constexpr const char* kObjects = "objects";
inline constexpr const char* kCalendar = "calendar";
inline constexpr const char* kEvents = "events";
inline constexpr const char* kFriends = "friends";
inline constexpr const char* kPlayerName = "player_name";
inline constexpr const char* kResources = "resources";
inline constexpr const char* kBoosterTutorData = "boosterTutorData";

}  // namespace ember::ProfileNodes
