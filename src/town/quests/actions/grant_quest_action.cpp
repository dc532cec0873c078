/*
 * Each listed id is looked up among the quest entities, marked active and new, and then announced
 * by a toast, the newspaper button's badge, or both. All of it happens within `Apply`, with
 * nothing to wait for. Absent interface pieces cost only the announcement, as the task is marked
 * before any of them is looked at.
 */
#include "town/quests/actions/grant_quest_action.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/records/active_quests_state_data.h"
#include "town/quests/quest_description.h"
#include "town/quests/quest_helper.h"
#include "town/quests/window/new_task_popup.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

constexpr const char* kNoticePopup = "NewTaskPopup";

// Without saved quest state no task counts as completed.
bool IsCompleted(const Contexts& contexts, const std::string& id) {
  const PlayerDataContext& player = contexts.playerData;
  return player.hasActiveQuestsStateData() && player.activeQuestsStateData().value &&
         player.activeQuestsStateData().value->IsCompleted(id);
}

/// A toast below those already on the screen. Its template rests inactive, so that it wakes only once it is filled.
void ShowNotice(Contexts& contexts, const QuestTaskDescription& task) {
  // Asked first because `FindOrCreatePopup` throws for a popup that does not exist.
  if (!contexts.HasPopup(kNoticePopup)) return Log::MessageWarning("There is no NewTaskPopup for the new task");
  GameUIEntity& popup = contexts.FindOrCreatePopup(kNoticePopup);
  auto* holder = popup.hasInstance() ? popup.instance().value.As<NewTaskPopup>() : nullptr;
  if (!holder || !holder->newTaskPrefab || !contexts.gameUI.hasUICanvas()) return;
  // The holder only lends its template and is a `NewTaskPopup` too, so it must be inactive before
  // the active ones are counted.
  holder->GetNode().SetActive(false);
  // Counted before the new toast exists. With two on the screen this is 2 and the new one gets
  // place 3; two tasks granted in a row on an empty screen get 1 and 2.
  const int shown = static_cast<int>(Scenes().FindAll<NewTaskPopup>(Among::Active).size());

  NewTaskPopup& notice = holder->newTaskPrefab.Instantiate(&contexts.gameUI.uICanvas().value->GetNode());
  notice.InjectInstance(contexts, popup);
  const Ref<LocalizationWrapper> texts = contexts.Localization();
  // A title without a text leaves the toast's title empty.
  const bool isKnown = texts && texts->HasKey(task.TitleId);
  notice.SetInfoInView(contexts.SpriteManager().ById(task.IconId), isKnown ? texts->GetText(task.TitleId) : "",
                       shown + 1);
  notice.GetNode().SetActive(true);
}

void LightTheBadge(const Contexts& contexts) {
  const GameUIContext& ui = contexts.gameUI;
  if (!ui.hasNewspaperButton() || !ui.newspaperButton().value) return;
  const GameUIEntity& button = *ui.newspaperButton().value;
  if (button.hasNotificationLabel() && button.notificationLabel().IconRoot) {
    button.notificationLabel().IconRoot->SetActive(true);
  }
}

void Grant(Contexts& contexts, const std::string& id) {
  const Ref<QuestsEntity> task = contexts.quests.ById(id);
  if (!task || !task->hasQuestTaskDescription()) return Log::MessageError("No quest task with id: " + id);
  // Leaves before the flags are set, so that a finished task does not become active again.
  if (IsCompleted(contexts, id)) return;
  QuestHelper::QuestCanBeStarted(id);
  task->SetActive(true);
  task->SetNew(true);

  const QuestTaskDescription& description = *task->questTaskDescription().value;
  // A hidden task is active and new by now; it only goes unannounced.
  if (QuestHelper::IsInvisibleInQuestWindow(description)) return;
  const auto& stages = description.LinkedTasks;
  // Only the first stage of a chain gets a toast: with `LinkedTasks` a, b, c, granting a shows
  // one, while granting b just lights the badge. A task without links counts as its own first
  // stage.
  if (stages.empty() || stages.front() == description.Id) ShowNotice(contexts, description);
  LightTheBadge(contexts);
}

}  // namespace

void GrantQuestAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Type", _type);
  fields("QuestIds", QuestIds, QuestTaskAttribute{});
}

void GrantQuestActionFactory::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  for (const std::string& id : DescriptionAs<GrantQuestAction>(questPostActionDescription).QuestIds)
    Grant(_contexts, id);
}

}  // namespace ember
