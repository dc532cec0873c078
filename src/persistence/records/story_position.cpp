// The queries of `ActiveQuestsStateData` that place the player's newest quest in the story.
#include <optional>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "foundation/quests/quest_configuration.h"
#include "persistence/records/active_quests_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/quest_description.h"

namespace ember {
namespace {

constexpr int kNowhere = -1;
/// Where a task's id has the number of its chapter.
constexpr std::size_t kChapterPosition = 2;
constexpr std::size_t kChapterDigits = 2;

// Gives a copy of the last id in `QuestIds`, or nothing when the component, its state or the list
// is missing or empty.
std::optional<std::string> NewestQuest() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasActiveQuestsStateData()) return std::nullopt;
  const auto& state = player.activeQuestsStateData().value;
  if (!state || state->QuestIds.empty()) return std::nullopt;
  return state->QuestIds.back();
}

std::optional<std::string> NewestStoryQuest() {
  std::optional<std::string> id = NewestQuest();
  // An empty optional also differs from the constant, so "no quest" is passed on by this line as
  // well.
  if (id != QuestConfiguration::ADS_QUEST_ID) return id;
  EngineLog::Message("ads_quest return");
  return std::nullopt;
}

// Reads exactly `count` digits or nothing: at position 2 with count 2, "ab07c" gives 7, while
// "ab7" and "ab-7" give nothing.
std::optional<int> DigitsAt(std::string_view text, std::size_t position, std::size_t count) {
  // `substr` throws for a position beyond the end. This also catches the position of `GetLocalDay`
  // for an empty id, where `size() - 1` wraps to a huge number.
  if (position >= text.size()) return std::nullopt;
  const std::string_view digits = text.substr(position, count);
  if (digits.size() != count || digits.find_first_not_of("0123456789") != digits.npos) return std::nullopt;
  return ParseNumber<int>(digits);
}

}  // namespace

// Unlike the two queries below, this one looks up the video quest like any other.
int ActiveQuestsStateData::GetGlobalDay() {
  const std::optional<std::string> id = NewestQuest();
  return id ? Contexts::sharedInstance().quests.WhichDayIsQuest(*id) : kNowhere;
}

int ActiveQuestsStateData::GetChapter() {
  const std::optional<std::string> id = NewestStoryQuest();
  const Ref<QuestsEntity> task = id ? Contexts::sharedInstance().quests.ById(*id) : nullptr;
  if (!task || !task->hasQuestTaskDescription()) return kNowhere;
  // Two results mean no chapter: -1 when there is no described task, and 0 when the task's id
  // lacks the two digits.
  return DigitsAt(task->questTaskDescription().value->Id, kChapterPosition, kChapterDigits).value_or(0);
}

int ActiveQuestsStateData::GetLocalDay() {
  const std::optional<std::string> id = NewestStoryQuest();
  if (!id) return kNowhere;
  const Ref<QuestsEntity> task = Contexts::sharedInstance().quests.ById(*id);
  if (!task || !task->hasParentQuestId()) {
    LeaveBreadcrumb("Check Exception. Quest Entity Is NUll.");
    return kNowhere;
  }

  LeaveBreadcrumb("Check Exception. Get Day NOW.");
  const std::string& parentId = task->parentQuestId().value;
  // The day is the last character of the parent's id, so "day3" gives 3; an id that ends in
  // anything but a digit gives -1.
  const int day = DigitsAt(parentId, parentId.size() - 1, 1).value_or(kNowhere);
  LeaveBreadcrumb("Check Exception. Get Day completed.");
  return day;
}

}  // namespace ember
