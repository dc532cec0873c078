/*
 * Writes the parts of a parsed server profile to the device's files, one after another, each
 * inside a `Step` that turns an exception into a report. Reading is kept apart from writing, so a
 * caller can read the profile, clear the old files and only then write the new ones. The contexts
 * are consulted just for the parts that the device may supply itself.
 */
#include "persistence/saving/saves_helper.h"

#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/network_helper.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "persistence/saving/profile_nodes.h"
#include "persistence/saving/safe_files.h"
#include "persistence/saving/server_saves.h"
#include "protocol/torvix_profile.h"
#include "social/analytics/crash_report.h"

namespace ember {
namespace {

// Any `std::exception` from the work ends here and is logged behind the label, so the steps that
// follow still run.
template <class Work>
void Step(const char* label, Work work) {
  try {
    work();
  } catch (const std::exception& error) {
    CrashReport::Log(label + std::string(error.what()), LogKind::Warning);
  }
}

// An absent record touches nothing at the path: an old file there is neither emptied nor removed.
template <class T>
void WriteIfAny(const std::optional<T>& record, const std::string& path) {
  if (record) Extensions::Save(*record, path);
}

void WriteIfAny(const std::string& text, const std::string& path) {
  if (!text.empty()) Extensions::Save(text, path);
}

// Takes the steps from the player's context, not from the profile. They go to the file and, when
// the profile is initialised, into its node as well, so both hold the device's steps.
void WriteTutorSteps(Contexts& contexts) {
  const std::shared_ptr<AnalyticsTutorStateData>& steps = contexts.playerData.analyticsTutorStateData().value;
  if (!steps) return;
  Extensions::Save(*steps, Paths::AnalyticsTutorStateFilePath());
  TorvixProfile& profile = TorvixProfile::GetInstance();
  if (profile.IsInitialized()) profile.SetProfileDataNode(ProfileNodes::kTutorState, *steps);
}

// The device's town is built from the contexts only when the profile has none, and nothing is
// written when that gives null.
void WriteTown(Contexts& contexts, const ServerSaves& saves) {
  if (saves.objects) return Extensions::Save(*saves.objects, Paths::SceneDataFilePath());
  EngineLog::Message("The server's profile has no town, and the device's stays");
  if (const std::shared_ptr<SceneStateData> own = SceneObjectHelper::CreateSceneState(contexts)) {
    Extensions::Save(*own, Paths::SceneDataFilePath());
  }
}

void WriteResources(Contexts& contexts, const ServerSaves& saves) {
  if (saves.resources) {
    // Marked as taken only after the write has returned. If the write throws, the marker is not
    // set.
    Extensions::SaveSafe(*saves.resources, Paths::ResourceFilePath());
    // What was just taken is no news at the next login, which would otherwise offer it again.
    NetworkHelper::SetTakenFromServerComponents(*saves.resources);
  }
  if (saves.boosterTutorData) return Extensions::Save(*saves.boosterTutorData, Paths::BoosterTutorDataFilePath());
  // With neither the server's locks nor booster data on the device, no lock file is written.
  if (contexts.playerData.hasBoosterData()) {
    Extensions::Save(contexts.playerData.CreateBoosterTutorData(), Paths::BoosterTutorDataFilePath());
  }
}

}  // namespace

// All or nothing: one node that fails to parse makes the whole result empty, and the caller then
// writes no file.
std::optional<ServerSaves> SavesHelper::ReadServerSaves() {
  TorvixProfile& profile = TorvixProfile::GetInstance();
  if (!profile.IsInitialized()) return std::nullopt;
  try {
    return ServerSaves::Read(profile.GetProfileData());
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("The server's profile cannot be read: {}", error.what()));
    return std::nullopt;
  }
}

void SavesHelper::ExpressSaveFromServer() {
  if (const std::optional<ServerSaves> saves = ReadServerSaves()) ExpressSaveFromServer(*saves);
}

void SavesHelper::ExpressSaveFromServer(const ServerSaves& saves) {
  // Taken from the shared instance because callers pass only the profile's parts.
  Contexts& contexts = Contexts::sharedInstance();
  Step("Characters save: ", [&] { WriteIfAny(saves.characters, Paths::CharacterStatesFilePath()); });
  Step("Quests save: ", [&] { WriteIfAny(saves.quests, Paths::ActiveQuestFilePath()); });
  Step("Tutor steps save: ", [&] { WriteTutorSteps(contexts); });
  Step("Objects save: ", [&] { WriteTown(contexts, saves); });
  Step("Events calendar save: ", [&] { WriteIfAny(saves.calendarText, Paths::EventsCalendarDataFilePath()); });
  Step("Events save: ", [&] { WriteIfAny(saves.eventsText, Paths::EventsDataFilePath()); });
  Step("Friends save: ", [&] { WriteIfAny(saves.friends, Paths::FriendsFilePath()); });
  Step("Player Name Save: ", [&] {
    // Checked here as well as in `WriteIfAny`, so that an empty name does not reach the log.
    if (saves.playerName.empty()) return;
    EngineLog::Message("Player name from FB: " + saves.playerName);
    WriteIfAny(saves.playerName, Paths::PlayerNameFilePath());
  });
  Step("Resources save: ", [&] { WriteResources(contexts, saves); });
}

}  // namespace ember
