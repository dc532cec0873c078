/// The index of the story: the days in order, each with the file of its quest and the ids of its tasks.
///
/// The built-in index fills itself from the files that its `QuestsManager` lists, so it cannot fall behind them. One in
/// a bundle may also spell its days out.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/registries/listing.h"
#include "town/quests/quest_description.h"

namespace ember {

struct QuestProps {
  /// A task's id.
  std::string QuestID;
  /// The tasks that its steps offer.
  std::vector<std::string> GrantQuests;

  void Describe(Fields& fields);
};

struct QuestCollectionProps {
  std::string QuestCollectionID;
  /// The built-in asset. Its last step is the asset's name in the quests bundle.
  std::string PathToCollection;
  std::string IconId;
  std::vector<QuestProps> Quests;

  void Describe(Fields& fields);
};

class QuestsManager final : public DataAsset {
 public:
  struct QuestFile {
    std::string name;
    std::string path;

    static ListingColumns<QuestFile> ListedAs() { return {ResourceKind::Asset, &QuestFile::name, &QuestFile::path}; }
    void Describe(Fields& fields);
  };

  Listing<QuestFile> Assets;

  void Describe(Fields& fields) override;
};

class IQuestCollectionDescription {
 public:
  virtual ~IQuestCollectionDescription() = default;
};

class QuestsDecompose final : public BundleAssetWrapper<QuestsDecompose>, public IQuestCollectionDescription {
 public:
  std::vector<QuestCollectionProps> Quests;
  AssetRef<QuestsManager> PathToQuestsManager;

  const std::vector<QuestCollectionProps>& GetQuests() const { return GetInstance().Quests; }
  const std::string& GetPathToQuestsManager() const { return GetInstance().PathToQuestsManager.Name(); }
  /// The place in `GetQuests` of the first day that has the task. Minds case.
  std::optional<int> IndexOfCollectionWith(std::string_view taskId) const;

  void ClearQuests() { Quests.clear(); }
  /// Renews the tasks of the day that the quest's `ChapterId` names, or else appends a day named after the asset.
  void AddQuestToCollection(const QuestDescription& desc, const QuestDescriptionCollectionAsset& descAsset);
  /// Appends the tasks that `actions` offer, at any depth, except those in `checkLasted`.
  static void ReqursiveFindGrantQuests(const QuestPostActions& actions, std::vector<std::string>& grantQuests,
                                       const std::set<std::string>& checkLasted = {});

  BundleTypes GetBundleAssetType() const override { return BundleTypes::QUESTS_BUNDLE; }
  void Describe(Fields& fields) override;
  void AfterRead() override;

 private:
  void AddListedQuest(const std::string& path);
};

}  // namespace ember
