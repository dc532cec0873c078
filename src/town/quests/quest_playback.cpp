/*
 * Ends a task's playback by undoing what the playback held and settling the task's flags. Both
 * handlers go through `Release`, which frees the camera and the input, drops the director's
 * subscription and takes the task out of the queue. `Complete` pays, reports and saves before it
 * calls `Release`, while `Fail` calls it first and then hands the task back to its row in the
 * quest window.
 */
#include "town/quests/quest_playback.h"

#include <string>
#include <vector>

#include "ecs/contexts.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "foundation/quests/quest_configuration.h"
#include "persistence/records/active_quests_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/quest_description.h"
#include "town/quests/quest_helper.h"
#include "town/quests/window/quest_task_view.h"

namespace ember {
namespace {

constexpr const char* kStarsSpendReason = "storyline_reward";

/// What the task held while it played: the camera, the input, the director and its place in the queue.
void Release(Contexts& contexts, QuestsEntity& task, const Ref<InputEntity>& inputBlocker) {
  contexts.RemoveFollowCamera(nullptr);
  contexts.KillDolly();
  if (inputBlocker) inputBlocker->Destroy();

  QuestsContext& quests = contexts.quests;
  // The camera and the input are free by now; without a director there is no subscription or queue
  // left to clear.
  if (!quests.hasQuestDirector()) return;
  QuestsEntity& director = *quests.questDirectorEntity();
  if (director.hasActiveSubscription()) director.RemoveActiveSubscription();
  if (!director.hasScheduledTasks()) return;
  std::vector<Ref<QuestsEntity>> scheduled = director.scheduledTasks().value;
  // Null entries go together with the task, and the list is put back even when nothing was
  // removed. A queue of A, null and B becomes just B when A ends.
  std::erase_if(scheduled, [&](const Ref<QuestsEntity>& queued) { return !queued || queued.Get() == &task; });
  director.ReplaceScheduledTasks(std::move(scheduled));
}

}  // namespace

void QuestPlayback::Complete(Contexts& contexts, QuestsEntity& task, const Ref<InputEntity>& inputBlocker) {
  PlayerDataContext& player = contexts.playerData;
  player.ReplaceSyncVersion(player.hasSyncVersion() ? player.syncVersion().value + 1 : 1);
  contexts.RemoveFollowCamera(nullptr);
  contexts.KillDolly();
  // `ChangeActiveQuestsSystem` hears that `Started` left; with `Completed` set as well, it does
  // not list the id again.
  task.SetStarted(false);
  task.SetCompleted(true);
  if (inputBlocker) inputBlocker->Destroy();
  QuestsEntity* director = contexts.quests.hasQuestDirector() ? contexts.quests.questDirectorEntity().Get() : nullptr;
  if (director && director->hasActiveSubscription()) director->RemoveActiveSubscription();
  for (BuildingsEntity& building : contexts.buildings.Group(BuildingsMatcher::SkipSave()).Entities()) {
    building.SetSkipSave(false);
  }

  const QuestTaskDescription& description = *task.questTaskDescription().value;
  const int price = description.RequiredStars;
  // A free task leaves this counter and the currency report alone, though `SpentStars` is still
  // called with 0.
  if (price > 0) {
    player.ReplaceCurrentQuestsCompleted(player.hasCurrentQuestsCompleted() ? player.currentQuestsCompleted().value + 1
                                                                            : 1);
  }
  player.SpentStars(price);
  if (price > 0) {
    if (FirebaseManager* analytics = Analytics()) {
      analytics->SpendVirtualCurrencyRecommended(RewardType::Stars, kStarsSpendReason, price);
    }
  }
  // The balance is read after the stars were spent, so the report carries what remains.
  QuestHelper::QuestCompleted(description.Id, price, Contexts::Stars());
  if (description.Id != QuestConfiguration::ADS_QUEST_ID) {
    player.activeQuestsStateData().value->LastCompleted = description.Id;
  }
  player.Save(DataTypes::Characters | DataTypes::Quests | DataTypes::Objects | DataTypes::Resources);

  // The blocker was destroyed above, so null is passed to keep it from being destroyed a second
  // time.
  Release(contexts, task, nullptr);
  contexts.input.CheckReactions();
}

void QuestPlayback::Fail(Contexts& contexts, QuestsEntity& task, const Ref<InputEntity>& inputBlocker,
                         std::exception_ptr error) {
  const std::string id = task.hasId() ? task.id().value : std::string("?");
  if (error) {
    try {
      // An `exception_ptr` can be read only by throwing it again; what is not a `std::exception`
      // is logged without a reason.
      std::rethrow_exception(error);
    } catch (const std::exception& failure) {
      EngineLog::Error("The task " + id + " stopped: " + failure.what());
    } catch (...) {
      EngineLog::Error("The task " + id + " stopped");
    }
  }
  Release(contexts, task, inputBlocker);
  // Unpaid, so the player may start it again.
  task.SetStarted(false);
  // While the task stays active, `ChangeActiveQuestsSystem` keeps its id in the saved list
  // although `Started` is gone.
  task.SetActive(true);
  const Ref<GameUIEntity> row = contexts.gameUI.GetEntityWithName(id);
  if (row && row->hasQuestTaskView() && row->questTaskView().value) row->questTaskView().value->Unblock();
}

}  // namespace ember
