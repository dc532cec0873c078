/*
 * Builds the paths of the saved files and deletes them in groups. The narrower resets share their
 * helpers with the full one, and the fog of war, which is kept in the player data and not in a
 * file, is forgotten along with the quests.
 */
#include "foundation/paths.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {
namespace {

void Delete(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) CurrentPlatform().GetFiles().Remove(path);
}

void ForgetFogOfWar() {
  constexpr const char* kKey = "FogOfWarIndex";
  PlayerDataContext& playerData = Contexts::sharedInstance().playerData;
  if (playerData.HasKey(kKey)) playerData.RemoveKey(kKey);
}

}  // namespace

std::string Paths::InDataFolder(std::string_view name) {
  // Joined without a separator, hence the leading slash in each name.
  return Engine::Current().Settings().dataFolder + std::string(name);
}

void Paths::ClearAll() {
  // A file that cannot be deleted ends the reset here: those before it are gone, while later files
  // and the preferences stay.
  Delete({ActiveQuestFilePath(), CharacterStatesFilePath(), ResourceFilePath(), BoosterTutorDataFilePath(),
          SceneDataFilePath(), PlayerNameFilePath(), BundlesConfig(), EditorMatch3Boosters()});
  ForgetFogOfWar();
  ClearEventsAndCalendarData();
  Prefs().DeleteAll();
}

void Paths::ClearEventsAndCalendarData() { Delete({EventsCalendarDataFilePath(), EventsDataFilePath()}); }

void Paths::ClearQuestsData() {
  ForgetFogOfWar();
  Delete({ActiveQuestFilePath()});
}

void Paths::ClearCharacterStatesData() { Delete({CharacterStatesFilePath()}); }

}  // namespace ember
