/*
 * Matches the quest window's rows to the tasks, and opens the window itself in the early levels.
 * One system turns active tasks into rows or passes the row of the previous stage on to the next;
 * another completes that row when the last stage of the chain is done. Both find existing rows
 * through the quest reference that each row entity carries, so the reference has to follow the
 * task as a row changes hands. The third watches the player's level and keeps in the saved player
 * data the level it last opened the window for.
 */
#include "town/quests/window/quest_window_systems.h"

#include <algorithm>
#include <exception>
#include <string>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/streams/stream.h"
#include "town/quests/quest_description.h"
#include "town/quests/quest_helper.h"
#include "town/quests/window/quest_task_view.h"
#include "town/quests/window/quest_window.h"

namespace ember {
namespace {

using Has = QuestsMatcher;

// Yields null when no row refers to the task. A row without a quest reference, or whose task has
// no id, is passed over.
Ref<GameUIEntity> RowOfTask(const Contexts& contexts, const std::string& taskId) {
  for (GameUIEntity& row : contexts.gameUI.Group(GameUIMatcher::QuestTaskView()).Entities()) {
    const Ref<QuestsEntity> task = row.hasQuestReference() ? row.questReference().value : nullptr;
    if (task && task->hasId() && task->id().value == taskId) return &row;
  }
  return nullptr;
}

void CreateRow(Contexts& contexts, QuestWindow& window, QuestsEntity& task) {
  QuestTaskView& row = window.CreateRow();
  row.Inject(contexts);
  row.UpdateQuest(task);
  row.StoreTexts(*task.questTaskDescription().value);
  row.GetNode().SetActive(true);
}

}  // namespace

AddQuestToWindowSystem::AddQuestToWindowSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quests, Has::AllOf(Has::Active(), Has::QuestTaskDescription())), _contexts(contexts) {}

void AddQuestToWindowSystem::SetReacting(bool isReacting) {
  ReactiveSystem::SetReacting(isReacting);
  // Tasks that became active while the system was off are gathered here, since they are not bound
  // to change again and bring themselves in.
  if (isReacting) CollectPresent();
}

void AddQuestToWindowSystem::React(const EntityList<QuestsEntity>& entities) {
  const Ref<QuestWindow> window = _contexts.gameUI.QuestWindow();
  if (!window) return;
  for (QuestsEntity& task : entities) {
    // A task may have changed between being collected and being handled, so both conditions are
    // tested again.
    if (!task.isActive() || !task.hasQuestTaskDescription()) continue;
    const QuestTaskDescription& description = *task.questTaskDescription().value;
    // The second test keeps a task that is collected twice from getting a second row: an entity
    // already named after its id means there is nothing to add.
    if (QuestHelper::IsInvisibleInQuestWindow(description) || _contexts.gameUI.GetEntityWithName(description.Id)) {
      continue;
    }
    const std::vector<std::string>& stages = description.LinkedTasks;
    const auto own = std::ranges::find(stages, description.Id);
    // A task outside any chain, missing from its own list, or first in it starts a row. The test
    // also guards `own - 1` below, which needs an element before it.
    if (stages.empty() || own == stages.begin() || own == stages.end()) {
      CreateRow(_contexts, *window, task);
      continue;
    }
    // With the stages a, b, c, task b takes over the row that shows a. Just one stage back is
    // searched, so c gets a new row if b has none, even if a still has one.
    const Ref<GameUIEntity> earlier = RowOfTask(_contexts, *(own - 1));
    const Ref<QuestTaskView> row = earlier ? earlier->questTaskView().value : nullptr;
    if (!row) {
      CreateRow(_contexts, *window, task);
      continue;
    }
    row->UpdateQuest(task);
    row->StoreTexts(description);
  }
}

RemoveCompletedQuestFromWindowSystem::RemoveCompletedQuestFromWindowSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quests, Has::AllOf(Has::QuestTaskDescription(), Has::Completed())), _contexts(contexts) {}

void RemoveCompletedQuestFromWindowSystem::React(const EntityList<QuestsEntity>& entities) {
  for (QuestsEntity& task : entities) {
    const std::vector<std::string>& stages = task.questTaskDescription().value->LinkedTasks;
    // An earlier stage leaves its row in place for the next one to take over: with a, b, c, only c
    // completes the row. A task without linked stages completes its own at once.
    if (!stages.empty() && stages.back() != task.id().value) continue;
    for (GameUIEntity& row : _contexts.gameUI.Group(GameUIMatcher::QuestTaskView()).Entities()) {
      if (!row.hasQuestReference() || row.questReference().value.Get() != &task) continue;
      row.SetCompleted(true);
      if (const Ref<QuestTaskView> view = row.questTaskView().value) view->Complete();
    }
  }
}

QuestsPopupAutoOpenSystem::QuestsPopupAutoOpenSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::CurrentMatch3Level()), _contexts(contexts) {}

void QuestsPopupAutoOpenSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {
  PlayerDataContext& player = _contexts.playerData;
  const int level = Contexts::Match3Level();
  if (level < kFirstLevel || level > kLastLevel) return;
  const int last = player.hasQuestWindowLastMatch3Level() ? player.questWindowLastMatch3Level().value : 0;
  // With nothing stored yet, this run only writes 1 and opens nothing. If that happens at level 2,
  // the change to level 3 finds 1, differs from it and starts the timer.
  if (last == 0) {
    player.ReplaceQuestWindowLastMatch3Level(1);
    player.Save(DataTypes::Resources);
    return;
  }
  if (level == last) return;
  // The level is captured by value, so the one stored later is the level that started the timer,
  // even if the player has moved on by then.
  Stream::Timer(kDelaySeconds).Then(Stream::Do([this, level] { OpenIfQuiet(level); })).Subscribe(this);
}

void QuestsPopupAutoOpenSystem::OpenIfQuiet(int level) {
  try {
    const QuestsContext& quests = _contexts.quests;
    const bool isBusy = quests.HasTasksWaiting();
    const bool popupIsOpen =
        _contexts.gameUI.Group(GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::Open())).Count() > 0;
    // Checked after the delay, so that whatever the level change itself brings up has had time to
    // appear. Returning here stores nothing, which lets a later reaction at the same level try
    // again.
    if (isBusy || _contexts.IsLoading() || popupIsOpen) return;
    _contexts.FindOrCreatePopup<QuestWindow>().SetOpen(true);
    // Stored only after the window was opened; an exception before this point leaves the level
    // free for another try.
    _contexts.playerData.ReplaceQuestWindowLastMatch3Level(level);
    _contexts.playerData.Save(DataTypes::Resources);
  } catch (const std::exception& error) {
    EngineLog::Error(std::string("Don`t worry. possible reset exception: ") + error.what());
  }
}

}  // namespace ember
