#include "puzzle/board/level/level_assistant.h"

#include <fmt/format.h>

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/shared_context.h"
#include "engine/core/engine_log.h"
#include "puzzle/board/level/levels_asset_decompose.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "social/analytics/crash_report.h"

namespace ember {

void LevelAssistant::OnCreate() {
  Match3Root::OnCreate();
  *Instance = Ref<LevelAssistant>(this);
}

int LevelAssistant::NumberInPlay() {
  const LevelAssistant* levels = Instance->Get();
  return levels && levels->CurrentLevelNumber > 0 ? levels->CurrentLevelNumber : Contexts::Match3Level();
}

bool LevelAssistant::IsReplaying() const {
  const ReplayManager* replays = RunTimeData ? RunTimeData->ReplayManager.Get() : nullptr;
  return replays && replays->IsReplaying();
}

const LevelProps* LevelAssistant::ChooseEntry(const LevelsAssetDecompose& catalogue, int levelNumber) const {
  if (IsReplaying()) return catalogue.FindByName(RunTimeData->ReplayManager->LevelName());
  return catalogue.FindByNumber(levelNumber);
}

bool LevelAssistant::StartLevel(int levelNumber) {
  const LevelsAssetDecompose& catalogue =
      LevelsDecompose ? LevelsDecompose->GetInstance() : LevelsAssetDecompose::BuiltIn().GetInstance();
  const LevelProps* entry = ChooseEntry(catalogue, levelNumber);
  if (!entry) {
    GiveUp(fmt::format("The level catalogue has no level {}", levelNumber));
    return false;
  }
  Current = catalogue.GetDesign(catalogue.IndexOf(*entry));
  if (!Current) {
    GiveUp(fmt::format("The level {} names the file \"{}\", which cannot be loaded", levelNumber, entry->Name));
    return false;
  }
  // A replay was recorded under its level's own number, which need not be the player's; the lessons of the level
  // and its unlocks must come as they came when it was recorded.
  CurrentLevelNumber = IsReplaying() ? entry->Number : levelNumber;
  CrashReport::Log(fmt::format("Start session with level {}: {}", CurrentLevelNumber, entry->Name));
  SessionAssistant().StartSession();
  return true;
}

void LevelAssistant::GiveUp(const std::string& reason) {
  // The loading screen waits for a session that will not come: take the player back to the town instead.
  EngineLog::Warning(reason + "; back to the town");
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.shared.hasLoading()) return;
  Loading::MarkArrived(contexts);
  contexts.shared.loading().value->Unload(SceneNames::Match3);
}

void LevelAssistant::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("LevelsDecompose", LevelsDecompose);
}

}  // namespace ember
