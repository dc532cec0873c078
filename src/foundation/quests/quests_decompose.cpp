/*
 * Keeps the index of days and answers which day holds a task. After reading, each file listed by
 * the quests manager is loaded and its first quest becomes a day, with the ids its tasks grant
 * collected from their actions. Searches go through `GetInstance()`, whereas adding and clearing
 * change the `Quests` of this very object.
 */
#include "foundation/quests/quests_decompose.h"

#include <algorithm>

#include "town/quests/actions/grant_quest_action.h"
#include "town/quests/actions/quest_composite_action.h"

namespace ember {

void QuestProps::Describe(Fields& fields) {
  fields("QuestID", QuestID);
  fields("GrantQuests", GrantQuests);
}

void QuestCollectionProps::Describe(Fields& fields) {
  fields("QuestCollectionID", QuestCollectionID);
  fields("PathToCollection", PathToCollection);
  fields("IconId", IconId);
  fields("Quests", Quests);
}

void QuestsManager::QuestFile::Describe(Fields& fields) { fields("path", path); }

void QuestsManager::Describe(Fields& fields) { fields("Assets", Assets); }

std::optional<int> QuestsDecompose::IndexOfCollectionWith(std::string_view taskId) const {
  const std::vector<QuestCollectionProps>& days = GetQuests();
  for (int index = 0; index < std::ssize(days); ++index) {
    if (std::ranges::count(days[index].Quests, taskId, &QuestProps::QuestID) > 0) return index;
  }
  return std::nullopt;
}

// For a quest with chapter "day2" in an asset named "day2", the first call appends a day with the
// path "Configuration/Quests/day2". A second call finds that day and replaces its tasks, but
// leaves its path and icon as they were.
void QuestsDecompose::AddQuestToCollection(const QuestDescription& desc,
                                           const QuestDescriptionCollectionAsset& descAsset) {
  std::vector<QuestProps> tasks;
  for (const std::shared_ptr<const QuestTaskDescription>& task : desc.Tasks) {
    tasks.push_back({.QuestID = task->Id});
    ReqursiveFindGrantQuests(task->PostActions, tasks.back().GrantQuests);
  }

  const auto known = std::ranges::find(Quests, desc.ChapterId, &QuestCollectionProps::QuestCollectionID);
  if (known != Quests.end()) {
    known->Quests = std::move(tasks);
  } else {
    Quests.push_back({.QuestCollectionID = descAsset.AssetName(),
                      .PathToCollection = "Configuration/Quests/" + descAsset.AssetName(),
                      .IconId = desc.IconId,
                      .Quests = std::move(tasks)});
  }
}

// Composite actions are opened recursively, and other kinds that grant nothing are passed over.
// With `checkLasted` holding "a", a grant of "a" and "b" appends just "b". The set is not extended
// on the way, so an id granted twice is appended twice.
void QuestsDecompose::ReqursiveFindGrantQuests(const QuestPostActions& actions, std::vector<std::string>& grantQuests,
                                               const std::set<std::string>& checkLasted) {
  for (const std::shared_ptr<const QuestPostActionDescription>& action : actions) {
    if (const auto* composite = dynamic_cast<const QuestCompositeAction*>(action.get())) {
      ReqursiveFindGrantQuests(composite->Actions, grantQuests, checkLasted);
    } else if (const auto* grant = dynamic_cast<const GrantQuestAction*>(action.get())) {
      for (const std::string& id : grant->QuestIds) {
        if (!checkLasted.contains(id)) grantQuests.push_back(id);
      }
    }
  }
}

void QuestsDecompose::Describe(Fields& fields) {
  fields("Quests", Quests);
  fields("PathToQuestsManager", PathToQuestsManager);
}

void QuestsDecompose::AfterRead() {
  // Without a manager, the days that were read from the data stand as they are.
  if (!PathToQuestsManager) return;
  for (const QuestsManager::QuestFile& file : PathToQuestsManager->Assets) {
    // Each file has a guard of its own, so an error is raised within the handling of that one
    // entry.
    Guard("listing the quests", [&] { AddListedQuest(file.path); });
  }
}

void QuestsDecompose::AddListedQuest(const std::string& path) {
  const std::string file = AssetPack::AssetPath(path);
  const auto asset = PathToQuestsManager->Assets.Provider(file).Load<QuestDescriptionCollectionAsset>(path);
  // Checked before the dereference below, which needs both the asset and its first quest.
  if (!asset || !asset->FirstQuest()) throw DataError(file + " holds no quest");
  AddQuestToCollection(*asset->FirstQuest(), *asset);
}

}  // namespace ember
