/*
 * Carries tasks from a tap or an automatic start to the playing of their steps. Tasks marked as
 * started are queued on the director entity, and replacing that queue makes the playing system
 * look at it again. It plays the front task and keeps the subscription on the same entity, which
 * marks the director as busy. When loading ends, the director component is replaced by itself, so
 * that a task held back by loading gets another try.
 */
#include "town/quests/quest_play_systems.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/quests/quest_configuration.h"
#include "foundation/roots/resource_root.h"
#include "persistence/migration/migration_helper.h"
#include "persistence/records/active_quests_state_data.h"
#include "puzzle/board/session/m3_controller.h"
#include "town/quests/actions/story_flow_actions.h"
#include "town/quests/director/quest_director.h"
#include "town/quests/quest_description.h"
#include "town/quests/quest_helper.h"
#include "town/quests/quest_playback.h"
#include "town/quests/window/quest_task_view.h"
#include "town/quests/window/quest_window.h"
#include "ui/hud/play_match3_button.h"
#include "ui/hud/star_screens.h"
#include "ui/root/game_ui_view.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

using Has = QuestsMatcher;
using Ui = GameUIMatcher;

// Does nothing while there is no HUD view, so callers need not check for one.
void ShowHud(Contexts& contexts, bool isShown) {
  if (contexts.gameUI.hasGameUIView() && contexts.gameUI.gameUIView().value) {
    contexts.gameUI.gameUIView().value->Play(isShown, false, false);
  }
}

bool AnyRowIsCompleting(const Contexts& contexts) {
  for (const GameUIEntity& row : contexts.gameUI.Group(Ui::QuestTaskView()).Entities()) {
    const Ref<QuestTaskView> view = row.questTaskView().value;
    if (view && view->isCompleteAnimationPlaying) return true;
  }
  return false;
}

/// The ids before which a task that starts by itself waits.
bool RequiredAreCompleted(const Contexts& contexts, const QuestTaskDescription& task) {
  return contexts.IsAllCompleted(task.RequiredQuestsForAutoStart);
}

// Each flag adds its own condition, and the stars must suffice in every case. A task that waits
// for a level is refused here even if it is also AutoStart, because LevelIsReached decides about
// it. With AutoStart and StrongMatch3Level set and a StrongMatch3Level of 12, the task can start
// at level 12 but not at 11 or 13.
bool StartsByItself(const Contexts& contexts, const QuestsEntity& task, const EntityGroup<QuestsEntity>& active,
                    bool ordinaryTaskIsActive) {
  const QuestTaskDescription& description = *task.questTaskDescription().value;
  if (!QuestHelper::IsAutoStart(description) || QuestHelper::IsWaitLevel(description)) return false;
  if (QuestHelper::IsWaitForAlone(description) && ordinaryTaskIsActive) return false;
  if (task.isCompleted() || !RequiredAreCompleted(contexts, description)) return false;
  bool ok = true;
  if (QuestHelper::IsQuestInActiveList(description)) {
    const auto& members = active.Entities();
    ok = std::ranges::any_of(
        members, [&](const QuestsEntity& other) { return other.id().value == description.ActiveQuestNeed; });
  }
  if (QuestHelper::IsStrongMatch3Level(description))
    ok = ok && description.StrongMatch3Level == Contexts::Match3Level();
  return ok && Contexts::Stars() >= description.RequiredStars;
}

// The level is a lower bound here, unlike the exact match above: with a WaitLevel of 20, level 19
// still waits while 20 and 25 both pass. Stars are not asked for.
bool LevelIsReached(const Contexts& contexts, const QuestTaskDescription& description) {
  return QuestHelper::IsWaitLevel(description) && Contexts::Match3Level() >= description.WaitLevel &&
         RequiredAreCompleted(contexts, description);
}

}  // namespace

// A tap on a row.

QuestTaskClickSystem::QuestTaskClickSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameUI, Ui::AllOf(Ui::QuestTaskView(), Ui::Click())), _contexts(contexts) {}

// A row may have lost its click or its view between being collected and the reaction, so both are
// checked again.
bool QuestTaskClickSystem::Accepts(const GameUIEntity& entity) const {
  return entity.isClick() && entity.hasQuestTaskView();
}

void QuestTaskClickSystem::React(const EntityList<GameUIEntity>& entities) {
  // Taps are dropped, not put off, while any row still plays its completion, because Cleanup
  // clears them all the same.
  if (AnyRowIsCompleting(_contexts)) return;
  GameUIEntity& window = _contexts.FindOrCreatePopup<QuestWindow>();
  if (!window.hasInstance() || !window.instance().value || !window.isOpen()) return;

  // Only the first of several tapped rows is served.
  GameUIEntity& row = entities[0];
  const Ref<QuestsEntity> task = row.hasQuestReference() ? row.questReference().value : nullptr;
  if (!task || !task->hasQuestTaskDescription()) return;

  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  // Having exactly the required stars is enough: for a task of 3 stars, 3 lead to the animation
  // and 2 to the star popup. The return stands outside the check of the view, so a player with
  // enough stars never gets the popup, even if the view is gone. No stars are deducted here.
  if (Contexts::Stars() >= task->questTaskDescription().value->RequiredStars) {
    if (const Ref<QuestTaskView> view = row.questTaskView().value) view->ShowStarsAnimation(*task);
    return;
  }
  OpenStarInfo();
}

void QuestTaskClickSystem::OpenStarInfo() {
  // Has to come before the popup is opened below, or it would close that one too.
  _contexts.gameUI.CloseAllPopups();
  GameUIEntity& popup = _contexts.FindOrCreatePopup<StarInfoPopup>();
  if (auto* starInfo = popup.hasInstance() ? popup.instance().value.As<StarInfoPopup>() : nullptr) {
    // The checks run when the popup is clicked, so they see the level of that moment.
    // Unsynchronised progress goes first, then the level limit: with a limit of 100, level 99
    // opens the level popup and level 100 leads to the message about the end. The callback holds
    // the contexts by reference and not this system, so the contexts must outlive it.
    starInfo->SetClickCallback([&contexts = _contexts] {
      if (MigrationHelper::IsUnSyncMoreLevels(contexts)) return MigrationHelper::HardMail(contexts);
      if (Contexts::Match3Level() < contexts.assets.resourceRoot().value->GameConfig->Match3LevelBlock()) {
        return M3Controller::ShowPopup();
      }
      PlayMatch3Button::TellOfTheEnd(contexts);
    });
  }
  popup.SetOpen(true);
  if (_contexts.gameUI.hasPlayMatch3Button() && _contexts.gameUI.playMatch3Button().value) {
    _contexts.gameUI.playMatch3Button().value->SetBlocked(false);
  }
}

// Covers every clicked row, including those that React passed over, so that no old tap stays
// behind on a row.
void QuestTaskClickSystem::Cleanup() {
  for (GameUIEntity& row : _contexts.gameUI.Group(Ui::AllOf(Ui::QuestTaskView(), Ui::Click())).Entities()) {
    row.SetClick(false);
  }
}

// Starting by itself.

AutoStartActiveQuestsSystem::AutoStartActiveQuestsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quests, Has::AllOf(Has::QuestTaskDescription(), Has::Completed()), When::EnteredOrLeft),
      _contexts(contexts),
      _activeTasks(contexts.quests.Group(Has::AllOf(Has::Active(), Has::QuestTaskDescription()))) {}

// The changed tasks themselves are not used: a completion can release any other task, so all
// active ones are tested again. The first loop must finish before the second begins, because a
// WaitForAlone task may stand in the list ahead of the ordinary task that should hold it back.
void AutoStartActiveQuestsSystem::React(const EntityList<QuestsEntity>& /*entities*/) {
  const EntityList<QuestsEntity> active = _activeTasks.Entities();
  bool ordinaryTaskIsActive = false;
  for (const QuestsEntity& task : active) {
    if (!QuestHelper::IsOrdinaryTask(task)) continue;
    QuestHelper::QuestCanBeStarted(task.id().value);
    ordinaryTaskIsActive = true;
  }
  for (QuestsEntity& task : active) {
    if (StartsByItself(_contexts, task, _activeTasks, ordinaryTaskIsActive)) task.SetStarted(true);
    // This and the test above never both hold for one task, as one refuses the WaitLevel flag and
    // the other demands it.
    if (LevelIsReached(_contexts, *task.questTaskDescription().value)) task.SetStarted(true);
  }
}

// The queue.

ScheduleQuestSystem::ScheduleQuestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quests, Has::AllOf(Has::Started(), Has::QuestTaskDescription())), _contexts(contexts) {}

bool ScheduleQuestSystem::Accepts(const QuestsEntity& entity) const { return entity.hasQuestTaskDescription(); }

void ScheduleQuestSystem::React(const EntityList<QuestsEntity>& entities) {
  // Dereferenced without a check: the director entity must exist before any task is marked as
  // started.
  QuestsEntity& director = *_contexts.quests.questDirectorEntity();
  std::vector<Ref<QuestsEntity>> scheduled =
      director.hasScheduledTasks() ? director.scheduledTasks().value : std::vector<Ref<QuestsEntity>>{};
  for (QuestsEntity& task : entities) {
    if (!task.isStarted()) continue;
    // Compares entities by address, so a task already waiting keeps its place and is not queued
    // twice. With A and B in the queue, starting B and C gives A, B, C.
    const bool queued =
        std::ranges::any_of(scheduled, [&](const Ref<QuestsEntity>& other) { return other.Get() == &task; });
    if (!queued) scheduled.emplace_back(task);
  }
  // The queue is edited as a copy and put back through the component, since the playing system
  // reacts to the component and not to changes inside the vector.
  director.ReplaceScheduledTasks(std::move(scheduled));
}

RefreshQuestIfLoadingFinishedSystem::RefreshQuestIfLoadingFinishedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.shared, SharedMatcher::AllOf(SharedMatcher::Loading(), SharedMatcher::Active()),
                     When::EnteredOrLeft),
      _contexts(contexts) {}

bool RefreshQuestIfLoadingFinishedSystem::Accepts(const SharedEntity& /*entity*/) const {
  return _contexts.quests.hasQuestDirector();
}

void RefreshQuestIfLoadingFinishedSystem::React(const EntityList<SharedEntity>& entities) {
  // The system is woken both when loading begins and when it ends; only the end matters here.
  if (entities[0].isActive()) return;
  // The value stays the same. The replacement is made for its event, which wakes PlayQuestSystem.
  _contexts.quests.ReplaceQuestDirector(_contexts.quests.questDirector().value);
}

// Playing.

PlayQuestSystem::PlayQuestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.quests, Has::AllOf(Has::QuestDirector(), Has::ScheduledTasks())), _contexts(contexts) {}

// More than a question: it can hide the HUD, make the loading screen wait for the match, and it
// resets StartMatch3. A call therefore affects the answer of the next one.
bool PlayQuestSystem::MayPlay() {
  if (Prefs().GetInt(PlayerDataContext::TermsKey) == 0) return false;

  PlayerDataContext& player = _contexts.playerData;
  const bool isOnFirstLevel = player.hasCurrentMatch3Level() && player.currentMatch3Level().value == 1;
  const bool hasCompletedTask = player.hasActiveQuestsStateData() && player.activeQuestsStateData().value &&
                                player.activeQuestsStateData().value->CompletedCount() > 0;
  // StartMatch3 lets playback past this check once. It is cleared right after, so the next call on
  // the first level with a completed task takes this branch unless the flag has been set again.
  if (isOnFirstLevel && hasCompletedTask && !*StartMatchThreeAsyncDirectorFactory::StartMatch3) {
    // The opening ended in the first level, which the player has not won yet: back to it.
    ShowHud(_contexts, false);
    if (_contexts.shared.hasLoading() && _contexts.shared.loading().value) {
      _contexts.shared.loading().value->GetLoadingScreen().WaitForMatch = true;
    }
    return false;
  }
  *StartMatchThreeAsyncDirectorFactory::StartMatch3 = false;

  const int pendingLogins = player.Group(PlayerDataMatcher::OpenFacebookLoginReward()).Count();
  if (pendingLogins > 0) {
    if (pendingLogins == 1) player.CreateEntity().SetOpenFacebookLoginReward(true);
    return false;
  }
  return true;
}

void PlayQuestSystem::React(const EntityList<QuestsEntity>& entities) {
  if (!MayPlay()) return;
  QuestsEntity& director = entities[0];
  const std::vector<Ref<QuestsEntity>>& scheduled = director.scheduledTasks().value;
  // A stored subscription means that a task is still playing; the queue then waits, and tasks do
  // not overlap.
  if (scheduled.empty() || director.hasActiveSubscription()) return ShowHud(_contexts, true);
  PlayFirstScheduled(director);
}

void PlayQuestSystem::PlayFirstScheduled(QuestsEntity& director) {
  const Ref<QuestsEntity> task = director.scheduledTasks().value.front();
  // The entity of a queued task may be gone by its turn. Only that entry is dropped, and replacing
  // the queue wakes this system again for the rest: an empty reference followed by B leaves just
  // B.
  if (!task) {
    std::vector<Ref<QuestsEntity>> rest(director.scheduledTasks().value.begin() + 1,
                                        director.scheduledTasks().value.end());
    return director.ReplaceScheduledTasks(std::move(rest));
  }

  _contexts.gameUI.CloseAllPopups();
  if (task->id().value != QuestConfiguration::ADS_QUEST_ID) ShowHud(_contexts, false);
  _contexts.characters.ClearActions();
  // The task stays at the front of the queue for the retry after loading. Leaving before the input
  // blocker is made matters, as no playback would exist to hand it on to a handler.
  if (_contexts.IsLoading()) return;

  Ref<InputEntity> blocker = &_contexts.input.CreateInputBlocker();
  const std::shared_ptr<QuestDirector> questDirector = director.questDirector().value;
  // Shared with both handlers, because they may run inside Subscribe, before there is a
  // subscription to look at, or long after this method has returned.
  const auto finished = std::make_shared<bool>(false);
  Contexts& contexts = _contexts;
  // Deferred, so the steps are built at subscription, when the blocker is in place. Active is
  // cleared before that, which takes the task out of the group that the automatic start goes
  // through.
  const Stream playback = Stream::Defer([task, questDirector] {
    task->SetActive(false);
    return questDirector->Play(*task);
  });
  // Both handlers receive the blocker, so either ending can deal with it. They check the task
  // again because its entity may vanish while the steps play.
  const Disposable subscription =
      playback.Subscribe(this, {.onError =
                                    [&contexts, task, blocker, finished](std::exception_ptr error) {
                                      *finished = true;
                                      if (task) QuestPlayback::Fail(contexts, *task, blocker, error);
                                    },
                                .onComplete =
                                    [&contexts, task, blocker, finished] {
                                      *finished = true;
                                      if (task) QuestPlayback::Complete(contexts, *task, blocker);
                                    }});
  // A task whose steps all finish at once has already been completed, and must not hold the director.
  if (!*finished && subscription.IsActive()) director.ReplaceActiveSubscription(subscription);
}

// The running playback is kept on the director entity and not in this system, so it has to be
// found through the group to be disposed.
void PlayQuestSystem::TearDown() {
  for (QuestsEntity& entity : _contexts.quests.Group(Has::ActiveSubscription()).Entities()) {
    entity.activeSubscription().value.Dispose();
  }
}

}  // namespace ember
