/// The one table of the files in the data folder, so that a reset can find them all.
#pragma once

#include <string>
#include <string_view>

namespace ember {

class Paths final {
 public:
  static std::string SceneDataFilePath() { return InDataFolder("/MapState"); }
  static std::string EventsCalendarDataFilePath() { return InDataFolder("/EventsCalendar"); }
  static std::string EventsDataFilePath() { return InDataFolder("/Events"); }
  static std::string ResourceFilePath() { return InDataFolder("/data"); }
  static std::string FriendsFilePath() { return InDataFolder("/friends"); }
  static std::string FBNeedToSave() { return InDataFolder("/fbneedsave"); }
  static std::string EditorMatch3Boosters() { return InDataFolder("/EditorMatch3Boosters"); }
  static std::string ActiveQuestFilePath() { return InDataFolder("/ActiveQuests"); }
  static std::string AnalyticsTutorStateFilePath() { return InDataFolder("/AnalyticsTutorState"); }
  static std::string CharacterStatesFilePath() { return InDataFolder("/CharStates"); }
  static std::string PlayerNameFilePath() { return InDataFolder("/PlayerName"); }
  static std::string BoosterTutorDataFilePath() { return InDataFolder("/BoosterTutorData"); }
  static std::string BundlesConfig() { return InDataFolder("/BundlesConfig"); }
  static std::string pathToLocalABTest() { return InDataFolder("/abtest"); }

  /// `name` begins with "/".
  static std::string InDataFolder(std::string_view name);

  // Preferences.
  static constexpr const char* TargetLevelPrefKey = "TestLevel";
  static constexpr const char* TestTimeScaleKey = "TestTimeScale";
  static constexpr const char* LoadingReplayKey = "replay";

  // Built-in assets.
  static constexpr const char* pathToPrefabsManager = "config/PrefabsManager";
  static constexpr const char* pathToPrefabsEventsManager = "config/PrefabsEventsManager";
  static constexpr const char* pathToSpriteManager = "config/SpriteManager";
  static constexpr const char* pathToPropsManager = "config/PropsConfiguration";
  static constexpr const char* pathToTimelineManager = "config/TimelinesManager";
  static constexpr const char* pathToCharacterManager = "config/Characters";
  static constexpr const char* pathToGeneralConigManager = "config/GeneralConfiguration";
  static constexpr const char* pathToLocalization = "config/Texts";
  static constexpr const char* pathToQuestsDecompose = "config/QuestsDecompose";
  static constexpr const char* pathToPopupsDecompose = "config/PopupsDecompose";
  static constexpr const char* pathToPopupsEventsDecompose = "config/PopupsEventsDecompose";

  // These throw `FileError` when a file is there and cannot be deleted.

  /// Forgets the progress and all preferences. The friends, the A/B tests and the reported tutorial steps stay.
  static void ClearAll();
  static void ClearEventsAndCalendarData();
  static void ClearQuestsData();
  static void ClearCharacterStatesData();
};

/// Where a build came from. The game is not told, so that equal sources give equal programs.
class GitHelper final {
 public:
  static std::string GetBranchName() { return {}; }
  static std::string GetProjectSHA() { return {}; }
  static std::string GetSubmoduleSHA() { return {}; }
  static std::string CallGit(std::string_view /*args*/, std::string_view /*submodule*/) { return {}; }
};

}  // namespace ember
