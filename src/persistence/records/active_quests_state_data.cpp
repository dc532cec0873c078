/*
 * Keeps completed quest ids in a list and a set that change together. Only the list is described,
 * so `AfterRead` rebuilds the set from it and drops empty and repeated ids.
 */
#include "persistence/records/active_quests_state_data.h"

#include <utility>

#include "engine/core/strings.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

constexpr std::string_view kCyrillicCapitalEs = "\u0421";
constexpr std::string_view kCyrillicSmallEs = "\u0441";

bool MakeLatin(std::string& id) {
  const std::string before = id;
  id = ReplaceAll(ReplaceAll(before, kCyrillicCapitalEs, "C"), kCyrillicSmallEs, "c");
  return id != before;
}

}  // namespace

void ActiveQuestsStateData::MarkComplete(const std::string& questId) {
  if (!questId.empty() && _completedHashSet.insert(questId).second) _compeleted.push_back(questId);
}

// Takes a copy, because a reference into the list would change while the list is being erased
// from.
void ActiveQuestsStateData::RemoveFromCompleted(std::string id) {
  _completedHashSet.erase(id);
  std::erase(_compeleted, id);
}

bool ActiveQuestsStateData::MigrateTranslit() {
  bool wasMigrated = MakeLatin(LastCompleted);
  // `|=` does not short-circuit, so every id is converted even after the first hit.
  for (std::string& id : _compeleted) wasMigrated |= MakeLatin(id);
  for (std::string& id : QuestIds) wasMigrated |= MakeLatin(id);
  // The set still has the old spellings, and two ids may have become equal.
  AfterRead();
  return wasMigrated;
}

void ActiveQuestsStateData::Describe(Fields& fields) {
  fields("LastCompleted", LastCompleted);
  fields("QuestIds", QuestIds);
  fields("_compeleted", _compeleted);
}

void ActiveQuestsStateData::AfterRead() {
  _completedHashSet.clear();
  // The list is emptied first because `MarkComplete` appends to it.
  for (const std::string& id : std::exchange(_compeleted, {})) MarkComplete(id);
}

}  // namespace ember
