/// The game's general rules: links, prices, the levels at which things begin and end, and the look of texts by
/// language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/reward_type.h"
#include "engine/assets/asset_ref.h"
#include "engine/text/text_style.h"
#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

struct MigrationReward {
  RewardType Type{};
  int Amount = 0;

  void Describe(Fields& fields);
};

enum class OutlineColor { None, Black, Blue, Brown, DeepPurple, Green, Purple, Yellow };

struct FontMaterials {
  OutlineColor outlineColor = OutlineColor::None;
  AssetRef<TextStyle> materialForFont;

  void Describe(Fields& fields);
};

struct FontConfiguration {
  /// The language's name: "English".
  std::string fontLocalizationKey;
  std::string fontAsset;
  std::vector<FontMaterials> fontMaterialConfiguration;

  void Describe(Fields& fields);
};

class GameConfigManager final : public BundleAssetWrapper<GameConfigManager> {
 public:
  const std::string& IosId() const { return GetInstance()._iosIdAd; }
  const std::string& AndroidiId() const { return GetInstance()._androidIdAd; }
  const std::string& AppStoreLink() const { return GetInstance()._appStoreLink; }
  const std::string& GooglePlayLink() const { return GetInstance()._googlePlayLink; }
  const std::string& AmazonLink() const { return GetInstance()._amazonLink; }
  int BuyFiveLivesGold() const { return GetInstance()._buyFiveLivesGold; }
  /// The first level that does not exist yet.
  int Match3LevelBlock() const { return GetInstance()._match3LevelBlock; }
  const std::vector<int>& LevelsWithEndlessMoves() const { return GetInstance()._levelsWithEndlessMoves; }
  int AdditionalMovesAmount() const { return GetInstance()._additionalMovesAmount; }
  /// While this task is active, the story has ended for now.
  const std::string& GetLastQuestBlock() const { return GetInstance()._lastQuestBlock; }
  /// Paid once to a player whose old progress had to be reset.
  const std::vector<MigrationReward>& MigrationRewardsContent() const { return GetInstance()._migrationRewards; }
  /// From these levels on, a video can double a reward or earn a move.
  int X2RewardFeatureMinLevel() const { return GetInstance()._X2RewardFeatureMinLevel; }
  int OneMoreMoveFeatureMinLevel() const { return GetInstance()._OneMoreMoveFeatureMinLevel; }

  // Fonts are never taken from a bundle.

  std::vector<ember::FontConfiguration> FontConfiguration;
  /// What the last of the two lookups below found for the player's language.
  const ember::FontConfiguration* CurrentFontConfiguration = nullptr;

  /// Null for a language that has none.
  const ember::FontConfiguration* GetFontConfigByKey(std::string_view key) const;
  /// That of the player's language, else of the first language that has the colour, else none.
  AssetRef<TextStyle> GetFontMaterialByColor(OutlineColor color);
  /// The colour of another language's material; `None` for one of the player's language.
  OutlineColor GetOutlineColorByFont(const AssetRef<TextStyle>& material);

  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override;

 private:
  const ember::FontConfiguration* ResolveCurrentFont();

  std::string _iosIdAd;
  std::string _androidIdAd;
  std::string _appStoreLink;
  std::string _googlePlayLink;
  std::string _amazonLink;
  int _buyFiveLivesGold = 0;
  int _match3LevelBlock = 0;
  std::vector<int> _levelsWithEndlessMoves;
  int _additionalMovesAmount = 0;
  std::string _lastQuestBlock;
  std::vector<MigrationReward> _migrationRewards;
  int _X2RewardFeatureMinLevel = 0;
  int _OneMoreMoveFeatureMinLevel = 0;
};

}  // namespace ember
