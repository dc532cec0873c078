/*
 * Sells extra moves on a lost level and otherwise passes the loss on to the level's rule. DoAwake
 * wires the buttons once; each enabling unlocks input and refreshes the coins and prices, while
 * the goal counters are built on the first. A purchase takes the price computed from
 * _extraStepsBougthCounter, adds the moves to both session and rule, and only then raises that
 * counter, so the next offer costs more. Both ways out set the rule's Mode before closing: Wait
 * after a purchase, YouLose after giving up. blockInput then stays set until the screen is enabled
 * again.
 */
#include "puzzle/ui/popups/lose_screen.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "economy/shop/shop.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/prices/rewards_common_collection.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "ui/hud/top_panel.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr const char* kVideoPlacement = "Lose_screen";
constexpr const char* kSpendReason = "match3_buy_additional_turns";

/// The booster runner's count of this level's purchases of moves.
constexpr const char* kExtraMovesUsageKey = "Extra 5 moves";

// Null when there is no running puzzle, so callers test the result before they touch the rule or
// the goals.
SessionInfo* RunningSession() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  return hub ? hub->Current() : nullptr;
}

}  // namespace

void LoseScreenButtonInfo::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("CoinsPriceLabel", CoinsPriceLabel);
  fields("MovesRewardLabel", MovesRewardLabel);
}

// The moves label has three forms. For 5 moves it reads "+5 " outside a sale image, a double-size
// "+5" in one with a plus, and a slightly enlarged "5" in one without. Outside a sale image
// withPlus has no effect.
void LoseScreenButtonInfo::SetUIDataInfo(int coinsAmount, int movesReward, const std::string& /*movesString*/,
                                         bool inSaleImage, bool withPlus) {
  if (CoinsPriceLabel) CoinsPriceLabel->text = std::to_string(coinsAmount);
  if (!MovesRewardLabel) return;
  if (!inSaleImage) {
    MovesRewardLabel->text = fmt::format("+{} ", movesReward);
  } else if (withPlus) {
    MovesRewardLabel->text = fmt::format("<size=200%>+{}</size>", movesReward);
  } else {
    MovesRewardLabel->text = fmt::format("<size=120%>{}</size> ", movesReward);
  }
}

void LoseScreen::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("GoalContainer", GoalContainer);
  fields("BuyButton_FirstFail", BuyButton_FirstFail);
  fields("BuyButton_InfFail_NoAd", BuyButton_InfFail_NoAd);
  fields("BuyButton_InfFail_WithAd", BuyButton_InfFail_WithAd);
  fields("WatchAd_FirstFail", WatchAd_FirstFail);
  fields("WatchAd_InfFail", WatchAd_InfFail);
  fields("RewardsCollection", RewardsCollection);
  fields("FirstFailVariantGroup", FirstFailVariantGroup);
  fields("InfinityFailVariantGroup", InfinityFailVariantGroup);
  fields("InfinityFail_WithAd", InfinityFail_WithAd);
  fields("InfinityFail_WithoutAd", InfinityFail_WithoutAd);
  fields("CloseButton", CloseButton);
  fields("Localization", Localization);
}

// The list may hold empty references, as a layout need not have every button; DoAwake tests each
// one before wiring it.
std::vector<Ref<UiButton>> LoseScreen::BuyButtons() const {
  return {BuyButton_FirstFail, BuyButton_InfFail_NoAd, BuyButton_InfFail_WithAd};
}

std::vector<Ref<UiButton>> LoseScreen::VideoButtons() const { return {WatchAd_FirstFail, WatchAd_InfFail}; }

const LoseScreenRewardsInfo& LoseScreen::Prices() const { return RewardsCollection->RewardsCommon().LoseScreen; }

// One handler serves all buy buttons and another all video buttons, so the layouts behave alike
// whichever is on show.
void LoseScreen::DoAwake() {
  if (!Localization) Localization = _contexts->Localization();
  if (CloseButton) CloseButton->clicked.Add(this, &LoseScreen::OnCloseButtonClick);
  for (const Ref<UiButton>& button : VideoButtons()) {
    if (button) button->clicked.Add(this, &LoseScreen::OnWatchVideoButtonClick);
  }
  for (const Ref<UiButton>& button : BuyButtons()) {
    if (button) button->clicked.Add(this, &LoseScreen::OnBuyMovesButtonClicked);
  }
  if (Localization) _movesText = Localization->GetText(MovesLocalizationKey);
  // UpdateScreenUI shows the video button only while this is false, so setting it here keeps the
  // offer hidden from the first enabling on.
  adAlreadyWatched = true;
}

// Clears the lock that the last purchase or close left behind; without this a reopened screen
// would ignore its buttons. The counters are not rebuilt on later enablings, because ResetGoalInfo
// sets countersChanged.
void LoseScreen::DoEnable() {
  blockInput = false;
  UpdateScreenUI();
  if (!countersChanged) ResetGoalInfo();
}

// The price grows by a factor with every purchase. A large factor soon passes what an int holds, and a wrapped price
// would be negative and pay the player, so the price stops at the largest one instead.
int LoseScreen::GetCurrentFailPrice() const {
  const LoseScreenRewardsInfo& prices = Prices();
  // The first offer is the table's price as it stands, with a negative one raised to 0 so that
  // buying cannot add coins.
  if (_extraStepsBougthCounter == 0) return std::max(prices.FirstFail_Price, 0);
  // With a first price of 100 and a factor of 2, the offers run 100, 200, 400. The power is
  // computed in double, where a huge result stays large or becomes infinite and can still be
  // compared with the limit.
  const double price = prices.FirstFail_Price *
                       std::pow(static_cast<double>(prices.FirstFail_Price_Multiplicator), _extraStepsBougthCounter);
  constexpr double kHighest = std::numeric_limits<int>::max();
  // Written as a negation so that a result that is not a number also ends here, since any
  // comparison with one is false. Converting such a value to int would be undefined.
  if (!(price > 0)) return 0;
  return price >= kHighest ? std::numeric_limits<int>::max() : static_cast<int>(price);
}

// Runs on each enabling, so the coins and the price follow what was bought since the screen last
// showed. A button without a LoseScreenButtonInfo on its node keeps its own labels.
void LoseScreen::UpdateScreenUI() {
  // The coins that can pay for the offer show above the screen.
  RunTimeData* hub = RunTimeData::SharedInstance();
  if (hub && hub->Info && hub->Info->coinsTopPanelLabel) {
    hub->Info->coinsTopPanelLabel->text = FormatCoins(Contexts::Coins());
  }
  if (InfinityFailVariantGroup) InfinityFailVariantGroup->SetActive(false);
  if (FirstFailVariantGroup) FirstFailVariantGroup->SetActive(true);
  const int price = GetCurrentFailPrice();
  const LoseScreenRewardsInfo& prices = Prices();
  if (BuyButton_FirstFail) {
    if (auto* info = BuyButton_FirstFail->GetNode().Get<LoseScreenButtonInfo>()) {
      info->SetUIDataInfo(price, prices.MovesAmountForGold, _movesText, true, true);
    }
  }
  if (WatchAd_FirstFail) {
    if (auto* info = WatchAd_FirstFail->GetNode().Get<LoseScreenButtonInfo>()) {
      info->SetUIDataInfo(price, prices.MovesAmountForAd, _movesText, false, true);
    }
    WatchAd_FirstFail->GetNode().SetActive(!adAlreadyWatched);
  }
}

void LoseScreen::OnBuyMovesButtonClicked() {
  if (blockInput) return;
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  // The price is worked out again at the tap by the same function that filled the label, so both
  // agree as long as the counter has not moved in between.
  BuyMovesLogic(GetCurrentFailPrice(), Prices().MovesAmountForGold, _contexts->playerData, false);
}

void LoseScreen::BuyMovesLogic(int price, int amount, PlayerDataContext& /*playerData*/, bool /*withZivedu*/) {
  // Having exactly the price is enough. With too few coins the shop opens and this screen stays
  // open with its input unlocked, so the player can come back and try again; no coins, moves or
  // counters have changed by then.
  if (Contexts::Coins() < price) {
    _contexts->FindOrCreatePopup<Shop>().SetOpen(true);
    if (FirebaseManager* analytics = Analytics()) analytics->BankOpen(BankOpenType::Extra5Moves);
    return;
  }

  Contexts::SetCoins(Contexts::Coins() - price);
  SessionInfo* session = RunningSession();
  if (session) {
    session->AddMove(amount);
    session->Rule().AddExtraSteps(amount);
  }
  // Raised after the price was taken, so it affects the next offer only. The analytics below still
  // report the price that was paid.
  ++_extraStepsBougthCounter;
  if (FirebaseManager* analytics = Analytics()) {
    analytics->SpendVirtualCurrencyRecommended(RewardType::Coin, kSpendReason, price);
  }
  RunTimeData* hub = RunTimeData::SharedInstance();
  // The map creates a missing entry at 0, so the first purchase makes it 1. The exit popup later
  // reads this entry as a used booster.
  if (hub && hub->BoosterAssistant) ++hub->BoosterAssistant->boostersUsageOnLvlInfo[kExtraMovesUsageKey];
  if (session) session->Rule().Mode = PlayingMode::Wait;
  Close();
  // Closing may take a while, and a further tap in that time must not buy again or turn the
  // resumed level into a loss.
  blockInput = true;

  AudioAssistant::Shot(BuyStepsSound);
  if (hub && hub->Info) hub->Info->ShowGameplayUI();
  if (SoundEmitter* sound = GetNode().Get<SoundEmitter>()) sound->Play();
}

// Adds no moves itself: it asks for the video and sets the ads entity's video type to Moves.
void LoseScreen::OnWatchVideoButtonClick() {
  if (blockInput) return;
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  PluginsContext& plugins = _contexts->plugins;
  if (plugins.hasIronSourceAds()) plugins.ironSourceAds().value->ShowRewardedVideo(kVideoPlacement);
  if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->ReplaceVideoType(VideoType::Moves);
}

void LoseScreen::OnCloseButtonClick() {
  if (blockInput) return;
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  if (SessionInfo* session = RunningSession()) session->Rule().Mode = PlayingMode::YouLose;
  Close();
  blockInput = true;
}

// Starts from an empty container and an empty list, so a repeated call does not double the
// counters. Without a session or a container the list stays empty.
void LoseScreen::ResetGoalInfo() {
  countersChanged = true;
  if (GoalContainer) {
    for (Node* child : GoalContainer->Children()) child->Destroy();
  }
  Counters.clear();
  SessionInfo* session = RunningSession();
  if (!session || !GoalContainer) return;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    if (!goal) continue;
    for (TargetCounter* counter : goal->CreateCounters()) {
      // Subscribed as soon as it is created, so that the counter follows its goal's progress.
      goal->SubsribeToUpdate(*counter);
      Counters.emplace_back(counter);
    }
    // The dough goal keeps its plain form, whatever its template is called.
    goal->Control(!goal.As<DoughGoal>());
  }
  // A second pass, after the goals have created and set up their counters: each one moves into
  // this screen's container, keeping its local place, and then changes its mode.
  for (const Ref<TargetCounter>& counter : Counters) {
    counter->GetNode().SetParent(GoalContainer.Get(), Keep::LocalPlace);
    counter->ChangeCounterMode();
  }
}

}  // namespace ember
