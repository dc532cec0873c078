/// The screen of a level that ran out of moves with goals still open. It shows each goal's progress and offers more
/// moves for coins, at a price that grows with each purchase; closing it gives the level up. Buying returns the level
/// to play. The offer of moves for a video is built and kept hidden.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/ui/prices/rewards_common_collection.h"
#include "ui/popups/base_popup.h"

namespace ember {

class LocalizationWrapper;
class PlayerDataContext;
class TargetCounter;
class UiButton;
class UiText;

/// The price and the moves on one offer button.
class LoseScreenButtonInfo final : public Behaviour {
 public:
  Ref<UiText> CoinsPriceLabel;
  Ref<UiText> MovesRewardLabel;

  /// `movesString` is not shown.
  void SetUIDataInfo(int coinsAmount, int movesReward, const std::string& movesString, bool inSaleImage, bool withPlus);

  void Describe(Fields& fields) override;
};

class LoseScreen final : public BasePopup {
 public:
  static constexpr const char* MovesLocalizationKey = "match3_moves";
  static constexpr const char* BuyStepsSound = "BuySteps";

  Ref<Node> GoalContainer;
  Ref<UiButton> BuyButton_FirstFail;
  Ref<UiButton> BuyButton_InfFail_NoAd;
  Ref<UiButton> BuyButton_InfFail_WithAd;
  Ref<UiButton> WatchAd_FirstFail;
  Ref<UiButton> WatchAd_InfFail;
  /// The price table; its "LoseScreen" row sets the prices and the moves.
  AssetRef<RewardsCommonCollection> RewardsCollection{RewardsCommonCollection::kAssetPath};
  std::vector<Ref<TargetCounter>> Counters;
  /// The first-fail layout is the one shown; the other is kept for the content server's layouts.
  Ref<Node> FirstFailVariantGroup;
  Ref<Node> InfinityFailVariantGroup;
  Ref<Node> InfinityFail_WithAd;
  Ref<Node> InfinityFail_WithoutAd;
  Ref<UiButton> CloseButton;
  /// The scene's when empty.
  Ref<LocalizationWrapper> Localization;

  bool blockInput = false;
  /// Keeps the video offer hidden.
  bool adAlreadyWatched = false;
  bool countersChanged = false;

  /// The price of the next purchase; it never wraps round, however many purchases were made.
  int GetCurrentFailPrice() const;
  void BuyMovesLogic(int price, int amount, PlayerDataContext& playerData, bool withZivedu);
  void UpdateScreenUI();
  /// Builds the goal counters in their lose-screen look.
  void ResetGoalInfo();

  void OnBuyMovesButtonClicked();
  void OnWatchVideoButtonClick();
  void OnCloseButtonClick();

  int PurchasesMade() const { return _extraStepsBougthCounter; }

  void Describe(Fields& fields) override;

 protected:
  void DoAwake() override;
  void DoEnable() override;

 private:
  std::vector<Ref<UiButton>> BuyButtons() const;
  std::vector<Ref<UiButton>> VideoButtons() const;
  const LoseScreenRewardsInfo& Prices() const;

  std::string _movesText;
  int _extraStepsBougthCounter = 0;
};

}  // namespace ember
