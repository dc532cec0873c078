/*
 * Turns save requests into files first and server data second. SaveData merges the requests of one
 * pass, runs the matching rows of kSavedParts, writes the markers, and flushes the profile if the
 * files reached the disk. Each part runs inside Attempt, so its failure is logged and the parts
 * after it still run. Without an initialized profile the device is saved all the same, and only
 * the server's half is left out.
 */
#include "persistence/saving/save_data_system.h"

#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/engine.h"
#include "engine/scene/behaviour.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "foundation/paths.h"
#include "persistence/network_helper.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "persistence/saving/profile_nodes.h"
#include "persistence/saving/safe_files.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "protocol/torvix_profile.h"
#include "social/analytics/crash_report.h"
#include "town/characters/actions/skin_chooser.h"
#include "town/characters/characters_helper.h"

namespace ember {
namespace {

// Stops a std::exception at the part that threw it. The label leads the logged message, as in
// "Quests save: " followed by the text of the error.
template <class Work>
void Attempt(const char* label, Work work) {
  try {
    work();
  } catch (const std::exception& error) {
    CrashReport::Log(label + std::string(error.what()), LogKind::Warning);
  }
}

// Throws before anything is stored, so a null record leaves the earlier file as it was.
template <class T>
T& Required(const std::shared_ptr<T>& record) {
  if (!record) throw MissingError("The player has no " + TypeName<T>());
  return *record;
}

// Does nothing until the profile is initialized, so the callers can save their files without
// asking about it.
template <class T>
void SetNode(const char* node, const T& content) {
  TorvixProfile& profile = TorvixProfile::GetInstance();
  if (profile.IsInitialized()) profile.SetProfileDataNode(node, content);
}

/// The file comes first, so that the server never gets what the device has not kept.
template <class T>
void Store(const T& content, const std::string& path, const char* node) {
  Extensions::Save(content, path);
  SetNode(node, content);
}

// A character who is not in the context only becomes inactive, and the recorded position is not
// touched here. One whose view is missing or not running is inactive too, but position and
// direction are still recorded. The skin needs the view's node.
void RecordCharacter(const CharactersContext& characters, const std::string& name) {
  if (!characters.HasId(name)) return CharactersHelper::ChangeCharacterActiveState(name, false);

  const CharactersEntity& character = characters.ById(name);
  const Behaviour* view = character.characterView().value.As<Behaviour>();
  CharactersHelper::SaveCharacterPosition(character);
  CharactersHelper::ChangeCharacterActiveState(name, view && view->IsRunning());
  CharactersHelper::SaveDirectionVector(character, character.forwardVector().Rotation);
  if (!view) return;
  Node& viewNode = view->GetNode();
  if (const auto* chooser = viewNode.Get<SkinChooser>()) CharactersHelper::SetSkin(&viewNode, chooser->CurrentSkin());
}

void SaveCharacters(Contexts& contexts) {
  for (const std::string& name : CharactersHelper::ActiveCharactersNames()) RecordCharacter(contexts.characters, name);
  Store(CharactersHelper::GetCharacterStates(), Paths::CharacterStatesFilePath(), ProfileNodes::kCharacters);
}

void SaveQuests(Contexts& contexts) {
  ActiveQuestsStateData& state = Required(contexts.playerData.activeQuestsStateData().value);
  // Changes the live state itself, and before storing, so that the file and the server both have
  // the last quest as complete.
  state.MarkComplete(state.LastCompleted);
  Store(state, Paths::ActiveQuestFilePath(), ProfileNodes::kQuests);
}

void SaveTutorSteps(Contexts& contexts) {
  Store(Required(contexts.playerData.analyticsTutorStateData().value), Paths::AnalyticsTutorStateFilePath(),
        ProfileNodes::kTutorState);
}

void SaveObjects(Contexts& contexts) {
  Store(Required(SceneObjectHelper::CreateSceneState(contexts)), Paths::SceneDataFilePath(), ProfileNodes::kObjects);
}

void SaveCalendar(Contexts& contexts) {
  if (const auto calendar = EventsHelper::GetMiniEventCalendar(contexts)) {
    Store(calendar->ToJson().Dump(), Paths::EventsCalendarDataFilePath(), ProfileNodes::kCalendar);
  }
}

// Without a calendar neither this nor SaveCalendar writes, so both files stay as they were.
void SaveEvents(Contexts& contexts) {
  if (!EventsHelper::GetMiniEventCalendar(contexts)) return;
  Store(*contexts.playerData.miniEventsListData().value, Paths::EventsDataFilePath(), ProfileNodes::kEvents);
}

void SaveFriends(Contexts& contexts) {
  Store(Required(contexts.playerData.friendsCooldownStateData().value), Paths::FriendsFilePath(),
        ProfileNodes::kFriends);
}

/// Its file is written by whoever sets the name.
void SavePlayerName(Contexts& contexts) {
  if (!contexts.playerData.hasPlayerName()) return;
  const std::string name = contexts.playerData.playerName().value;
  EngineLog::Message("Save Player name: " + name);
  SetNode(ProfileNodes::kPlayerName, name);
}

void SaveResources(Contexts& contexts) {
  PlayerDataContext& player = contexts.playerData;
  if (!player.hasSyncVersion()) throw MissingError("The progress is not loaded, and must not be saved over");

  // Both records are taken before the first write, and both files are written before the first
  // node is set: if either write throws, the server gets neither.
  const ResourceData resources = player.CreateResourceData();
  const BoosterTutorData locks = player.CreateBoosterTutorData();
  Extensions::SaveSafe(resources, Paths::ResourceFilePath());
  Extensions::Save(locks, Paths::BoosterTutorDataFilePath());
  SetNode(ProfileNodes::kResources, resources);
  SetNode(ProfileNodes::kBoosterTutorData, locks);
  Log::MessageFormat("Last Save SyncVersion: {0}", resources.SyncVersion);
}

struct SavedPart {
  DataTypes askedForBy;
  const char* failureLabel;
  void (*save)(Contexts&);
};

// Names no part of its own, so the player's name and the resources go along with each request,
// whatever it asks for.
constexpr DataTypes kEveryRequest = DataTypes::None;

// The rows run from top to bottom. The events have two, so that a failure with the calendar does
// not keep the events from being saved.
constexpr SavedPart kSavedParts[] = {
    {DataTypes::Characters, "Characters save: ", SaveCharacters},
    {DataTypes::Quests, "Quests save: ", SaveQuests},
    {DataTypes::TutorSteps, "Tutor steps save: ", SaveTutorSteps},
    {DataTypes::Objects, "Objects save: ", SaveObjects},
    {DataTypes::Events, "Events calendar save: ", SaveCalendar},
    {DataTypes::Events, "Events save: ", SaveEvents},
    {DataTypes::Friends, "Friends save: ", SaveFriends},
    {kEveryRequest, "Player Name Save: ", SavePlayerName},
    {kEveryRequest, "Resources save: ", SaveResources},
};

// The counterpart of GiveUpUnreadableResources, which deletes the first marker when the saved
// resources are given up.
void WriteMarkers() {
  Prefs().ChangeTogether([] {
    Prefs().SetInt(NetworkHelper::kSaveWasHereKey, 1);
    if (NetworkHelper::IsNeedCheckCorrectFlush()) Prefs().SetInt(NetworkHelper::kCorrectFlushKey, 0);
    NetworkHelper::DoSaveSyncComponents();
  });
}

}  // namespace

SaveDataSystem::SaveDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::SaveData()), _contexts(contexts) {
  // Picks up requests that were in the context before the system was there to react to them.
  CollectPresent();
}

// Requests made while the system was not reacting are collected when it is switched on again.
void SaveDataSystem::SetReacting(bool isReacting) {
  ReactiveSystem::SetReacting(isReacting);
  if (isReacting) CollectPresent();
}

void SaveDataSystem::SaveData(const EntityList<PlayerDataEntity>& requests) {
  TorvixProfile& profile = TorvixProfile::GetInstance();
  if (!profile.IsInitialized()) EngineLog::Message("Profile IS Not initialized");

  // The requests of one pass all see the same progress, so each part that any of them asks for is written once.
  DataTypes types = DataTypes::None;
  for (PlayerDataEntity& request : requests) {
    types = types | request.saveData().value;
    // Before writing, so that an equal request made meanwhile is not taken for this one.
    request.Destroy();
  }
  for (const SavedPart& part : kSavedParts) {
    // With no requests, types is still None, which kEveryRequest would match. The check for
    // emptiness keeps the name and the resources from being saved then.
    const bool isAskedFor = !requests.IsEmpty() && Includes(types, part.askedForBy);
    if (isAskedFor) Attempt(part.failureLabel, [&] { part.save(_contexts); });
  }

  WriteMarkers();
  if (!profile.IsInitialized()) return;
  // The server never gets what the device has not kept: the files written behind the game must be on the disk first.
  FileSystem& files = CurrentPlatform().GetFiles();
  files.Flush();
  // Asked only after the flush, as a write that is still waiting cannot have failed yet. After a
  // failure this pass ends without FlushProfile.
  if (files.HasFailures()) return CrashReport::Log("Flush data: a save was not written", LogKind::Warning);
  Attempt("Flush data: ", [&] { profile.FlushProfile(); });
}

}  // namespace ember
