/// Finds the quest that holds a task. A day comes from the quests bundle if that has it, and stays as it was first
/// found.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/injectable_behavour.h"
#include "foundation/quests/quests_decompose.h"

namespace ember {

class QuestConfiguration final : public InjectableBehavour {
 public:
  /// The task that offers a rewarded video.
  static constexpr const char* ADS_QUEST_ID = "ads_quest";

  AssetRef<QuestsDecompose> QuestsDecomposeCollection;

  /// By the id of a task. Null when no day has it.
  std::shared_ptr<const QuestDescription> GetOrCreateQuestDescription(std::string_view questID);
  /// Null, with a warning, when the day's asset is missing or holds no quest.
  std::shared_ptr<const QuestDescription> GetQuestDescription(const QuestCollectionProps& quest);
  /// The one quest that is not authored.
  std::shared_ptr<const QuestDescription> GetAdsQuest();
  /// The tasks of all days, in order.
  std::vector<QuestProps> AllTasksDecompose() const;

  void Describe(Fields& fields) override;

 private:
  void OnInject() override;

  std::shared_ptr<QuestDescriptionCollectionAsset> LoadCollection(const std::string& path) const;

  std::map<std::string, std::shared_ptr<const QuestDescription>> Descriptions;
  std::shared_ptr<const QuestDescription> _adsQuest;
};

}  // namespace ember
