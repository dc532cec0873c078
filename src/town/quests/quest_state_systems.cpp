/*
 * Loads the saved story state, repairs it and turns it into flags on the task entities, then
 * writes later flag changes back into the same state. `ChangeActiveQuestsSystem` must be
 * initialized first, because `InitializeQuestsSystem` reads the state without checking that it
 * exists. Activation runs either at once or from a routine that polls until the player can begin;
 * both ways end in `Activate`. The systems share one state object through a `shared_ptr`, so edits
 * made through one holder are seen by the others.
 */
#include "town/quests/quest_state_systems.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_manager.h"
#include "foundation/config/general_configuration.h"
#include "foundation/coroutine_helper.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/quests/quest_configuration.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/migration/migration_helper.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/resource_data.h"
#include "town/quests/director/quest_director.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

using Has = QuestsMatcher;

constexpr float kActivationPollSeconds = 0.3f;
/// Saves of this generation or later need no letter before their quests start.
constexpr int kCurrentGlobalVersion = 2;

bool Lists(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

// Null while the root is absent; `SeedNewPlayer` and `MakeActive` both accept that.
const ConfigurableRoot* Configurable(const Contexts& contexts) {
  return contexts.assets.hasConfigurableRoot() ? contexts.assets.configurableRoot().value.Get() : nullptr;
}

/// A task that the story names must exist. Without a configuration nothing can be told, and the id is kept for
/// activation to judge.
bool IsKnownTask(QuestsContext& quests, const std::string& id) {
  // True here means "not known to be wrong"; `MakeActive` later drops ids that have no task.
  if (!Scenes().FindFirst<QuestConfiguration>()) return true;
  const Ref<QuestsEntity> task = quests.ById(id);
  if (task && task->hasQuestTaskDescription()) return true;
  EngineLog::Warning("The story names a task that no day has: " + id + ". It is left out");
  return false;
}

void SeedNewPlayer(Contexts& contexts, ActiveQuestsStateData& state) {
  const ConfigurableRoot* configurable = Configurable(contexts);
  if (!configurable || !configurable->GeneralConfiguration.Get()) return;
  for (const std::string& id : configurable->GeneralConfiguration->GeneralConfigurationDescription.FirstQuests) {
    if (!IsKnownTask(contexts.quests, id)) continue;
    state.QuestIds.push_back(id);
    QuestHelper::QuestCanBeStarted(id);
  }
}

/// A task that a completed task grants is active again unless it is completed itself.
void RepairGrants(Contexts& contexts, ActiveQuestsStateData& state) {
  const QuestConfiguration* configuration = Scenes().FindFirst<QuestConfiguration>();
  if (!configuration || !configuration->QuestsDecomposeCollection.Get()) return;
  const std::vector<QuestCollectionProps>& days = configuration->QuestsDecomposeCollection->GetQuests();

  std::vector<std::string> granted;
  // One pass is enough: what is collected is not completed, so it has granted nothing further. If
  // completed A grants B and C and C is completed too, only B is collected.
  for (const std::string& completed : state.CompletedIds()) {
    for (const QuestCollectionProps& day : days) {
      for (const QuestProps& task : day.Quests) {
        if (task.QuestID != completed) continue;
        for (const std::string& id : task.GrantQuests) {
          if (!state.IsCompleted(id)) granted.push_back(id);
        }
      }
    }
  }
  for (const std::string& id : granted) {
    // Ids added earlier in this loop are already listed, so a task granted by two completed ones
    // is added once.
    if (Lists(state.QuestIds, id) || !IsKnownTask(contexts.quests, id)) continue;
    state.QuestIds.push_back(id);
    QuestHelper::QuestCanBeStarted(id);
  }
}

void Activate(Contexts& contexts) {
  ActiveQuestsStateData& state = *contexts.playerData.activeQuestsStateData().value;
  // Activation comes first because a debug choice may replace the listed ids; the completed flags
  // are then set from the state it leaves.
  QuestHelper::MakeActive(contexts.quests, state, Configurable(contexts));
  QuestHelper::MarkCompletedQuests(contexts.quests, state);
}

bool TermsAccepted() { return Prefs().GetInt(PlayerDataContext::TermsKey) == 1; }

bool LoadingScreenHasCompleted(const Contexts& contexts) {
  // With no loading entity or no loading object, the screen counts as not completed.
  return contexts.shared.hasLoading() && contexts.shared.loading().value &&
         contexts.shared.loading().value->GetLoadingScreen().IsCompleted();
}

/// Waits for the terms and for the screen to be clear, lets the save's letter be read, and then activates.
Routine ActivateWhenReady(Contexts& contexts) {
  // The group is held by reference, so its count is read afresh at each poll.
  const auto& openPopups =
      contexts.gameUI.Group(GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::Open()));
  // At least one pause passes before the first test. Missing terms always hold the routine back,
  // while open popups do so only once the loading screen has completed.
  do {
    co_await Seconds{kActivationPollSeconds};
  } while (!TermsAccepted() || (openPopups.Count() > 0 && LoadingScreenHasCompleted(contexts)));

  std::optional<MigrationState> verdict;
  Routine check = MigrationHelper::CheckStateOfMigration(contexts);
  // The inner routine is stepped by hand so that its verdict can be caught; the last one yielded
  // counts, and its waits are passed on to this routine's own runner.
  while (check.Step()) {
    if (const auto yielded = check.Yielded<MigrationState>()) verdict = yielded;
    co_await check.Waiting();
  }
  // A break ends the routine with no task activated. With no verdict at all, activation goes on.
  if (verdict == MigrationState::MSBreak) co_return;

  Activate(contexts);
  co_await NextFrame{};
}

}  // namespace

ChangeActiveQuestsSystem::ChangeActiveQuestsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quests, Has::AnyOf(Has::Active(), Has::Started()), When::EnteredOrLeft),
      _contexts(contexts) {}

void ChangeActiveQuestsSystem::Initialize() {
  PlayerDataContext& player = _contexts.playerData;
  // A state that is already there is kept, so the file is not read over it.
  if (player.hasActiveQuestsStateData() && player.activeQuestsStateData().value) return;

  auto state =
      std::make_shared<ActiveQuestsStateData>(Extensions::Load(Paths::ActiveQuestFilePath(), ActiveQuestsStateData{}));
  player.ReplaceActiveQuestsStateData(state);
  // Completed ids go first, so that the test for a new player below sees only open tasks.
  std::erase_if(state->QuestIds, [&](const std::string& id) { return state->IsCompleted(id); });
  // An empty list alone does not make a new player: one who has completed every listed task has a
  // completed count above zero and is not seeded again.
  if (state->QuestIds.empty() && state->CompletedCount() == 0) SeedNewPlayer(_contexts, *state);
}

bool ChangeActiveQuestsSystem::Accepts(const QuestsEntity& entity) const { return entity.hasQuestTaskDescription(); }

void ChangeActiveQuestsSystem::React(const EntityList<QuestsEntity>& entities) {
  if (!_contexts.playerData.hasActiveQuestsStateData()) return;
  ActiveQuestsStateData& state = *_contexts.playerData.activeQuestsStateData().value;
  for (QuestsEntity& task : entities) {
    const std::string& id = task.id().value;
    // An id leaves the list only when both flags are gone. A completed task that is still active
    // keeps its id here until a later start drops it.
    if (!task.isActive() && !task.isStarted()) {
      std::erase(state.QuestIds, id);
    } else if (!Lists(state.QuestIds, id) && !task.isCompleted()) {
      // The ads task is kept out of the saved list, so it is not restored from there.
      if (id == QuestConfiguration::ADS_QUEST_ID) {
        EngineLog::Message("ads_quest want to be into array..");
        continue;
      }
      state.QuestIds.push_back(id);
      QuestHelper::QuestCanBeStarted(id);
    }
  }
}

InitializeQuestsSystem::InitializeQuestsSystem(Contexts& contexts) : _contexts(contexts) {}

void InitializeQuestsSystem::Initialize() {
  QuestsContext& quests = _contexts.quests;
  quests.ReplaceQuestDirector(MakeQuestDirector(_contexts));
  // The queue starts out empty but present, since `Release` in the playback skips a director
  // without one.
  quests.questDirectorEntity()->ReplaceScheduledTasks(std::vector<Ref<QuestsEntity>>{});

  PlayerDataContext& player = _contexts.playerData;
  const std::shared_ptr<ActiveQuestsStateData> state = player.activeQuestsStateData().value;
  // Changed ids are saved at once, and before `RepairGrants`, which compares ids with those in the
  // configuration.
  if (state->MigrateTranslit()) {
    player.ReplaceActiveQuestsStateData(state);
    player.Save(DataTypes::Quests);
  }
  // The ads task does not stay completed across starts, so it can be activated again.
  state->RemoveFromCompleted(QuestConfiguration::ADS_QUEST_ID);
  RepairGrants(_contexts, *state);

  // A save without a version counts as 0 and takes the waiting path. Version 2 with the terms
  // accepted activates right here; version 1, or version 2 without the terms, goes through the
  // routine.
  const int version = player.hasGlobalVersionData() ? player.globalVersionData().value : 0;
  if (version >= kCurrentGlobalVersion && TermsAccepted()) {
    Activate(_contexts);
  } else {
    CoroutineHelper::Instance().StartRoutine(ActivateWhenReady(_contexts));
  }
}

}  // namespace ember
