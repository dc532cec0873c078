/// A game saved at the start of a day of the story and built into the app, from which a developer can start again:
/// the built-in resource "_BrantokeSaves/Ch{chapter}Day{day}_Intro", a JSON array of four items: the town's state, the
/// resources, the quests (each as the JSON text of its file) and the characters' states (an array of the entries'
/// JSON texts, as their file holds them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"

namespace ember {

class Contexts;

struct StoredChapter final {
  static constexpr const char* kFolder = "_BrantokeSaves/";
  /// Marks the resources as newer than any that a server may hold for a new player.
  static constexpr std::uint64_t kSyncVersion = 999;

  std::string name;
  SceneStateData scene;
  ResourceData resources;
  ActiveQuestsStateData quests;
  /// The text of the characters' states file.
  std::string characterStates;

  /// Ch3Day2_Intro for chapter "3" and day "2".
  static std::string NameOf(std::string_view chapter, std::string_view day);
  /// The resource of that name, read whole. Nothing, with a line in the engine log, when it is missing or any part
  /// of it cannot be read.
  static std::optional<StoredChapter> Load(const std::string& name);
  /// Throws `DataError` for a text that is not the four items.
  static StoredChapter Parse(std::string_view text, const std::string& name);
  /// The resource's text, from the texts of the four saved files.
  static std::string Compose(const std::string& sceneText, const std::string& resourcesText,
                             const std::string& questsText, const std::string& characterStatesText);

  /// Replaces the saved files with this game, makes its day's first task the one to play, and loads them into the
  /// player's data. The stored preferences must have been cleared.
  void Install(Contexts& contexts) const;
};

}  // namespace ember
