#include "debug/town/stored_chapter.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/json.h"
#include "engine/data/json_mapper.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "town/characters/characters_helper.h"
#include "town/characters/states/character_state.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

constexpr std::size_t kItemCount = 4;

const std::string& StringItem(const Json::Array& items, std::size_t index, const std::string& source) {
  if (!items[index].IsString()) throw DataError(fmt::format("{}: item {} is no text", source, index));
  return items[index].AsString();
}

}  // namespace

std::string StoredChapter::NameOf(std::string_view chapter, std::string_view day) {
  return fmt::format("Ch{}Day{}_Intro", chapter, day);
}

std::optional<StoredChapter> StoredChapter::Load(const std::string& name) {
  const std::string path = AssetPack::AssetPath(kFolder + name);
  const std::optional<std::string> text = BuiltInAssets().ReadFile(path);
  if (!text) {
    EngineLog::Warning("There is no chapter " + name);
    return std::nullopt;
  }
  try {
    return Parse(*text, name);
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("There is no chapter {}: {}", name, error.what()));
    return std::nullopt;
  }
}

StoredChapter StoredChapter::Parse(std::string_view text, const std::string& name) {
  const std::string source = kFolder + name;
  const Json json = Json::Parse(text, source);
  if (!json.IsArray() || json.AsArray().size() != kItemCount) {
    throw DataError(fmt::format("{}: not an array of {} items", source, kItemCount));
  }
  const Json::Array& items = json.AsArray();
  if (!items[3].IsArray()) throw DataError(source + ": item 3 is no array");

  StoredChapter chapter{.name = name};
  chapter.scene = FromJson<SceneStateData>(StringItem(items, 0, source), source + " [0]");
  chapter.resources = FromJson<ResourceData>(StringItem(items, 1, source), source + " [1]");
  chapter.quests = FromJson<ActiveQuestsStateData>(StringItem(items, 2, source), source + " [2]");
  chapter.characterStates = items[3].Dump();
  // Read now, so that a list that cannot be read stops the start before anything is changed. The saved file's reader
  // passes over an entry that it cannot read; a stored chapter has to hold every one of its characters.
  const std::size_t entries = character_states::Read(chapter.characterStates, source + " [3]").size();
  if (entries != items[3].AsArray().size()) throw DataError(source + ": item 3 holds a character that cannot be read");
  return chapter;
}

std::string StoredChapter::Compose(const std::string& sceneText, const std::string& resourcesText,
                                   const std::string& questsText, const std::string& characterStatesText) {
  const Json characters = Json::Parse(characterStatesText, "the characters' states");
  if (!characters.IsArray()) throw DataError("the characters' states are no array");
  return Json(Json::Array{Json(sceneText), Json(resourcesText), Json(questsText), characters}).Dump(2);
}

void StoredChapter::Install(Contexts& contexts) const {
  ResourceData snapshot = resources;
  snapshot.SyncVersion = kSyncVersion;

  Extensions::Save(scene, Paths::SceneDataFilePath());
  Extensions::Save(quests, Paths::ActiveQuestFilePath());
  // In the clear: with the preferences gone there is no key, and a file in the clear is read as it is.
  Extensions::Save(snapshot, Paths::ResourceFilePath());
  Extensions::Save(characterStates, Paths::CharacterStatesFilePath());

  InitializePlayerDataSystem::InitializeInternal(contexts);
  CharactersHelper::Reset();
  CharactersHelper::LoadCharacterStateFromJson(characterStates);
  contexts.playerData.ReplaceActiveScene(scene.ActiveScene);
  // The quests make this task the active one when they next start.
  contexts.playerData.SetStringValue(QuestHelper::ActiveQuestKey, name);
}

}  // namespace ember
