// How the saved list of active and completed tasks becomes the tasks' flags, and the records of a task's first start
// and first completion.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "foundation/config/general_configuration.h"
#include "foundation/quests/quest_configuration.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "persistence/records/active_quests_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

constexpr const char* kStartedSuffix = "_started";
constexpr const char* kTimeSuffix = "_time";
constexpr const char* kCompletedSuffix = "_completed";
constexpr double kSecondsPerMinute = 60;

/// A chapter may be written with or without its leading zero, and the day with or without an underscore before it.
std::string ExchangeDayUnderscore(const std::string& id) {
  // "_Day" is looked for first because it contains "Day": "Ch1_Day2" becomes "Ch1Day2" and back
  // again, never "Ch1__Day2".
  return id.find("_Day") != std::string::npos ? ReplaceAll(id, "_Day", "Day") : ReplaceAll(id, "Day", "_Day");
}

std::vector<std::string> DebugSpellings(const std::string& id) {
  const std::string paddedChapter = ReplaceAll(id, "Ch", "Ch0");
  // The id as given is tried first. "Ch1_Day2" yields "Ch1_Day2", "Ch1Day2", "Ch01_Day2",
  // "Ch1_Day02" and "Ch01Day2", in that order, and the first one that names a task wins.
  return {id, ExchangeDayUnderscore(id), paddedChapter, ReplaceAll(id, "Day", "Day0"),
          ExchangeDayUnderscore(paddedChapter)};
}

/// The developer's choice of the one active task. Returns whether the key was there.
bool ActivateDebugTask(QuestsContext& quests, ActiveQuestsStateData& state) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.HasKey(QuestHelper::ActiveQuestKey)) return false;

  const std::string id = player.GetStringValue(QuestHelper::ActiveQuestKey);
  Ref<QuestsEntity> task;
  for (const std::string& spelling : DebugSpellings(id)) {
    task = quests.ById(spelling);
    if (task) break;
  }
  if (!task) {
    EngineLog::Error("Can't find quest with id: " + id +
                     ". Possible reason: No Quest. QuestCollection is not registered");
    // True even though no task was found: `MakeActive` then stops without activating the saved
    // list, and the key stays for the next start.
    return true;
  }
  task->SetActive(true);
  task->SetStarted(true);
  state.QuestIds = {id};
  QuestHelper::QuestCanBeStarted(id);
  QuestHelper::MarkCompletedQuests(quests, state);
  // Removed only after a task was found, so a choice that worked acts once and the next start
  // follows the saved list.
  player.RemoveKey(QuestHelper::ActiveQuestKey);
  return true;
}

bool ListsFirstQuest(const ConfigurableRoot* configurable, const std::string& id) {
  // Without a configuration no id counts as a first quest, and the caller falls back on
  // `StartsOnActivation`.
  if (!configurable || !configurable->GeneralConfiguration.Get()) return false;
  const std::vector<std::string>& first =
      configurable->GeneralConfiguration->GeneralConfigurationDescription.FirstQuests;
  return std::ranges::find(first, id) != first.end();
}

/// Whether an invisible task that starts by itself may start at once when the town comes up.
bool StartsOnActivation(const QuestTaskDescription& task, const ActiveQuestsStateData& state,
                        bool ordinaryTaskIsActive) {
  if (!QuestHelper::IsAutoStart(task) || !QuestHelper::IsInvisibleInQuestWindow(task)) return false;
  // A task that waits to be alone is held back by any ordinary task that `MakeActive` found in its
  // first pass.
  if (QuestHelper::IsWaitForAlone(task) && ordinaryTaskIsActive) return false;
  if (QuestHelper::IsQuestInActiveList(task)) {
    // The needed task must be both listed and not completed. If the need is "A", the start is
    // refused when "A" is done and also when "A" was never listed.
    const bool needed = !state.IsCompleted(task.ActiveQuestNeed) &&
                        std::ranges::find(state.QuestIds, task.ActiveQuestNeed) != state.QuestIds.end();
    if (!needed) return false;
  }
  // A task not bound to a level passes. One bound to level 12 starts only while the player's level
  // is exactly 12, not from 12 onwards.
  return !QuestHelper::IsStrongMatch3Level(task) || task.StrongMatch3Level == Contexts::Match3Level();
}

double SecondsSinceEpoch() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  return clock ? (clock->Now() - ServerTime::Epoch).TotalSeconds() : 0;
}

}  // namespace

// An inactive task, or one without a description, is never ordinary. The others must be neither
// the ads task nor automatic, invisible or tied to a level.
bool QuestHelper::IsOrdinaryTask(const QuestsEntity& task) {
  if (!task.isActive() || !task.hasQuestTaskDescription()) return false;
  const QuestTaskDescription& description = *task.questTaskDescription().value;
  return description.Id != QuestConfiguration::ADS_QUEST_ID && !IsAutoStart(description) &&
         !IsInvisibleInQuestWindow(description) && !IsWaitLevel(description) && !IsStrongMatch3Level(description);
}

void QuestHelper::MakeActive(QuestsContext& questsContext, ActiveQuestsStateData& activeQuestsStateData,
                             const ConfigurableRoot* configurable) {
  static_cast<void>(questsContext.ById(QuestConfiguration::ADS_QUEST_ID));
  // A debug choice replaces the whole activation: the saved ids are then neither checked nor
  // activated.
  if (ActivateDebugTask(questsContext, activeQuestsStateData)) return;

  std::vector<std::string>& ids = activeQuestsStateData.QuestIds;
  // Settled in a pass of its own before any task is started, because `StartsOnActivation` needs
  // the answer for the whole list; otherwise the result would depend on the order of the ids.
  bool ordinaryTaskIsActive = false;
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    if (activeQuestsStateData.IsCompleted(*id)) continue;
    const Ref<QuestsEntity> task = questsContext.ById(*id);
    // Not yet `Active`, so the test is made as if it were.
    if (!task || !task->hasQuestTaskDescription()) continue;
    const QuestTaskDescription& description = *task->questTaskDescription().value;
    const bool ordinary = description.Id != QuestConfiguration::ADS_QUEST_ID && !IsAutoStart(description) &&
                          !IsInvisibleInQuestWindow(description) && !IsWaitLevel(description) &&
                          !IsStrongMatch3Level(description);
    if (!ordinary) continue;
    // Called at each activation, but it records and reports only the first time for an id.
    QuestCanBeStarted(*id);
    ordinaryTaskIsActive = true;
  }

  // Runs from the back so that an erased id shifts only positions already visited. With three ids
  // it visits 2, 1 and 0, and the test before the decrement ends the loop at zero although the
  // index is unsigned.
  for (std::size_t position = ids.size(); position-- > 0;) {
    const std::string id = ids[position];
    if (activeQuestsStateData.IsCompleted(id)) {
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(position));
      continue;
    }
    const Ref<QuestsEntity> task = questsContext.ById(id);
    if (!task || !task->hasQuestTaskDescription()) {
      EngineLog::Warning("Can't find an quest with id " + id + ". Just ignore it and remove it from active");
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(position));
      continue;
    }
    // Each id that survives the checks becomes active; `Started` is added only for a first quest
    // or a task that may start by itself right away.
    task->SetActive(true);
    if (ListsFirstQuest(configurable, id) ||
        StartsOnActivation(*task->questTaskDescription().value, activeQuestsStateData, ordinaryTaskIsActive)) {
      task->SetStarted(true);
    }
  }
}

void QuestHelper::MarkCompletedQuests(QuestsContext& contextsQuests,
                                      const ActiveQuestsStateData& activeQuestsStateData) {
  for (QuestsEntity& entity : contextsQuests.Entities()) {
    // Entities that carry the director or a `QuestDescription` are not tasks and keep their flags.
    if (!entity.hasId() || entity.hasQuestDirector() || entity.hasQuestDescription()) continue;
    // The flag is also cleared for ids that the state does not hold as completed, so tasks follow
    // the state both ways.
    entity.SetCompleted(activeQuestsStateData.IsCompleted(entity.id().value));
  }
}

void QuestHelper::QuestCanBeStarted(const std::string& id) {
  Preferences& prefs = Prefs();
  // The `_started` key is the guard: a repeated call changes neither the recorded time nor the
  // reports.
  if (prefs.HasKey(id + kStartedSuffix)) return;
  // The time belongs with the guard key: if only `_started` were stored, the check above would
  // return on every later call and the time would never be written.
  prefs.ChangeTogether([&] {
    prefs.SetInt(id + kStartedSuffix, 1);
    prefs.SetString(id + kTimeSuffix, fmt::format("{}", SecondsSinceEpoch()));
  });
  // An id that no day knows has no price to report.
  const Ref<QuestsEntity> task = Contexts::sharedInstance().quests.ById(id);
  const int price = task && task->hasQuestTaskDescription() ? task->questTaskDescription().value->RequiredStars : 0;
  if (FirebaseManager* analytics = Analytics()) analytics->StoryQuestStart(id, price);
}

void QuestHelper::QuestCompleted(const std::string& id, int starsSpent, int starsBallance) {
  Preferences& prefs = Prefs();
  // Only the first completion of an id is reported, even if the task is completed again later.
  if (prefs.HasKey(id + kCompletedSuffix)) return;
  prefs.SetInt(id + kCompletedSuffix, 1);
  int minutes = 0;
  if (prefs.HasKey(id + kTimeSuffix)) {
    const std::optional<double> started = ParseNumber<double>(prefs.GetString(id + kTimeSuffix));
    // Whole minutes, rounded towards zero: 150 seconds are 2.5 minutes and are reported as 2.
    // Without a start time that can be read, 0 is reported.
    if (started) minutes = static_cast<int>(std::trunc((SecondsSinceEpoch() - *started) / kSecondsPerMinute));
  }
  if (FirebaseManager* analytics = Analytics()) analytics->StoryQuestCompleted(id, minutes, starsSpent, starsBallance);
}

}  // namespace ember
