#include "debug/town/chapter_reset.h"

#include <optional>

#include "app/loading/scene_names.h"
#include "debug/town/cheat_input.h"
#include "debug/town/stored_chapter.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_manager.h"
#include "foundation/paths.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "protocol/network_tcp_manager.h"
#include "town/characters/characters_helper.h"

namespace ember {
namespace {

/// The town's systems sleep from here on, as behind any change of scene, so that none sees the data replaced.
void PutTownToSleep(Contexts& contexts) {
  contexts.characters.ClearActions();
  contexts.systemsDeactivateEvent.Raise();
}

/// The quests read their state from the files again when they next start.
void ForgetQuestState(Contexts& contexts) {
  if (contexts.playerData.hasActiveQuestsStateData()) contexts.playerData.RemoveActiveQuestsStateData();
}

}  // namespace

ChapterReset::Outcome ChapterReset::Prepare(Contexts& contexts, std::string_view chapter, std::string_view day) {
  // The story's beginning needs no day.
  if (chapter == kFirstChapter) {
    PutTownToSleep(contexts);
    Paths::ClearAll();
    InitializePlayerDataSystem::InitializeInternal(contexts);
    CharactersHelper::Reset();
    ForgetQuestState(contexts);
    EngineLog::Message("Starting the game afresh");
    return Outcome::Afresh;
  }

  if (!cheat_input::IsDigits(chapter) || !cheat_input::IsDigits(day)) {
    EngineLog::Warning(fmt::format("A chapter and a day are numbers: \"{}\" and \"{}\" are refused", chapter, day));
    return Outcome::Refused;
  }
  const std::optional<StoredChapter> stored = StoredChapter::Load(StoredChapter::NameOf(chapter, day));
  if (!stored) return Outcome::Missing;
  PutTownToSleep(contexts);
  Paths::ClearAll();
  stored->Install(contexts);
  ForgetQuestState(contexts);
  EngineLog::Message("Starting again from the stored chapter " + stored->name);
  return Outcome::Stored;
}

void ChapterReset::StartAgain() {
  Tweens::KillAll();
  // The start scene opens a session of its own.
  if (const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance) manager->SetEnabled(false);
  Scenes().Load(SceneNames::Start, LoadMode::Single);
}

}  // namespace ember
