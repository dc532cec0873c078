/*
 * Turns a task's id into the quest that holds it. The index gives the day, the day gives a path,
 * and the path is tried in the downloaded bundle before the built-in assets. Results are kept by
 * the day's id, so later requests for any task of that day share one description. The advertising
 * quest bypasses all this and is built in code.
 */
#include "foundation/quests/quest_configuration.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/core/engine_log.h"
#include "town/quests/actions/ads_show_action.h"

namespace ember {

// `Inject` sets `_contexts` before it calls this, so the pointer can be used here.
void QuestConfiguration::OnInject() { _contexts->assets.ReplaceQuests(QuestsDecomposeCollection.Get()); }

std::shared_ptr<const QuestDescription> QuestConfiguration::GetOrCreateQuestDescription(std::string_view questID) {
  if (questID == ADS_QUEST_ID) return GetAdsQuest();
  // The index is a position in `GetQuests()`, so it must be applied to that same list.
  const std::optional<int> day = QuestsDecomposeCollection->IndexOfCollectionWith(questID);
  return day ? GetQuestDescription(QuestsDecomposeCollection->GetQuests()[*day]) : nullptr;
}

std::shared_ptr<const QuestDescription> QuestConfiguration::GetQuestDescription(const QuestCollectionProps& quest) {
  // The reference points into the map, so assigning to it below fills the cache. A failed load
  // leaves a null entry, which counts as not found: the next request tries again and warns again.
  std::shared_ptr<const QuestDescription>& description = Descriptions[quest.QuestCollectionID];
  if (description) return description;
  if (const auto collection = LoadCollection(quest.PathToCollection)) description = collection->FirstQuest();
  if (!description) EngineLog::Warning(fmt::format("There is no quest at \"{}\"", quest.PathToCollection));
  return description;
}

std::shared_ptr<QuestDescriptionCollectionAsset> QuestConfiguration::LoadCollection(const std::string& path) const {
  if (const Ref<BundleVersionAsset> bundle = QuestsDecomposeCollection->VersionAsset) {
    // The bundle knows the asset by its bare name, the built-in pack by its whole path. A null
    // result here falls through to the built-in copy.
    auto downloaded = bundle->LoadFromBundle<QuestDescriptionCollectionAsset>(AssetHelper::GetAssetNameFromPath(path));
    if (downloaded) return downloaded;
  }
  return BuiltInAssets().Load<QuestDescriptionCollectionAsset>(path);
}

std::shared_ptr<const QuestDescription> QuestConfiguration::GetAdsQuest() {
  if (_adsQuest) return _adsQuest;
  const QuestTaskDescription task{.Id = ADS_QUEST_ID,
                                  .TitleId = "ads_task_title",
                                  .DescriptionId = "ads_task_desc",
                                  .IconId = "ads_icon",
                                  .Type = QuestType::Notify,
                                  .PostActions = {std::make_shared<AdsShowAction>()}};
  // Built once and kept, so repeated calls return the same object.
  _adsQuest = std::make_shared<QuestDescription>(QuestDescription{
      .Id = "ads", .ChapterId = "common", .IconId = "empty", .Tasks = {std::make_shared<QuestTaskDescription>(task)}});
  return _adsQuest;
}

std::vector<QuestProps> QuestConfiguration::AllTasksDecompose() const {
  std::vector<QuestProps> tasks;
  for (const QuestCollectionProps& day : QuestsDecomposeCollection->GetQuests()) {
    tasks.insert(tasks.end(), day.Quests.begin(), day.Quests.end());
  }
  return tasks;
}

void QuestConfiguration::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("QuestsDecomposeCollection", QuestsDecomposeCollection);
}

}  // namespace ember
