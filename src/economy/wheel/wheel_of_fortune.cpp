/*
 * Runs the wheel popup from the tap on its button to the claimed prize. `currentButtonState`
 * decides what a tap does, and CheckSpinButtonState derives it from the free spins, the stored
 * video spins and premium. Spin grants and saves the prize first, then takes the spin's price, and
 * the Spinning routine merely turns the wheel to the sector already chosen. A video comes back
 * through OnRewardedVideoWatched, which the popup listens to while it offers one. The last video
 * spin sets the cooldown idle and signals the end of the cycle.
 */
#include "economy/wheel/wheel_of_fortune.h"

#include <fmt/format.h>

#include "economy/lives/infinite_boosts.h"
#include "economy/video_type.h"
#include "economy/wheel/wheel_of_fortune_item.h"
#include "economy/wheel/wheel_of_fortune_reward_screen.h"
#include "economy/wheel/wheel_spin_motion.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "engine/core/type_name.h"
#include "engine/data/field_types.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/time/time_helper.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/premium_data.h"
#include "social/ads/block_ad_button.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr float kFullCircle = 360;
constexpr const char* kTextPrefix = "GUI";
constexpr const char* kAnalyticsReason = "wheel_of_fortune";
constexpr float kLandingShareMin = 0.1f;
constexpr float kLandingShareMax = 0.9f;
/// The first prize ever comes from this many sectors at the front of the list.
constexpr std::size_t kFirstDrawCandidates = 2;

/// The inventory entry that a sector of boosters fills; null for the other kinds.
const char* BoosterOf(TypeOfWheelReward type) {
  // Sector names and inventory names differ, so a new sector of boosters needs its own case here;
  // without one null comes back and GiveReward adds nothing to the inventory.
  switch (type) {
    case TypeOfWheelReward::RocketBomb:
      return BoosterData::CROSS_WITH_BOMB_PREBOOSTER;
    case TypeOfWheelReward::Butterfly:
      return BoosterData::RIDDLE_PREBOOSTER;
    case TypeOfWheelReward::ButterflyRockets:
      return BoosterData::TWO_AIRPLANES_PREBOOSTER;
    case TypeOfWheelReward::Slingshot:
      return BoosterData::SLINGSHOT_BOOSTER;
    case TypeOfWheelReward::Zivaver:
      return BoosterData::ZIVAVER_BOOSTER;
    case TypeOfWheelReward::Glove:
      return BoosterData::GLOVE_BOOSTER;
    default:
      return nullptr;
  }
}

/// What analytics call a plain prize.
const char* AnalyticsNameOf(TypeOfWheelReward type) {
  switch (type) {
    case TypeOfWheelReward::Coins:
      return "Coins";
    case TypeOfWheelReward::RocketBomb:
      return "prebooster_RocketBomb";
    case TypeOfWheelReward::Butterfly:
      return "prebooster_Butterfly";
    case TypeOfWheelReward::ButterflyRockets:
      return "prebooster_ButterflyRockets";
    case TypeOfWheelReward::Slingshot:
      return "Slingshot";
    case TypeOfWheelReward::Zivaver:
      return "Zivaver";
    case TypeOfWheelReward::Glove:
      return "Glove";
    default:
      return "";
  }
}

/// An endless boost that a sector or the jackpot gives.
struct EndlessPrize {
  RewardType type;
  const char* analyticsName;
};

// The order is shared: EndlessSectorOf picks entries by index, and the `minutes` array in
// GiveReward lists its durations in the same order. Moving an entry means changing both.
constexpr EndlessPrize kJackpotBoosters[] = {
    {RewardType::CrossWithBombPreboosterInf, "INF_CROSS_WITH_BOMB_PREBOOSTER"},
    {RewardType::RiddlePreboosterInf, "INF_RIDDLE_PREBOOSTER"},
    {RewardType::TwoAirplanesInf, "InfTwoAirplanesPresessionBooster"},
};

std::optional<EndlessPrize> EndlessSectorOf(TypeOfWheelReward type) {
  switch (type) {
    case TypeOfWheelReward::InfLives:
      return EndlessPrize{RewardType::HeartInf, "INF_LIVES"};
    case TypeOfWheelReward::InfRocketBomb:
      return kJackpotBoosters[0];
    case TypeOfWheelReward::InfButterfly:
      return kJackpotBoosters[1];
    case TypeOfWheelReward::InfButterflyRockets:
      return kJackpotBoosters[2];
    default:
      return std::nullopt;
  }
}

}  // namespace

void WheelOfFortune::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("wheelItem", wheelItem);
  fields("wheelBase", wheelBase);
  fields("spinButton", spinButton);
  fields("spinButtonText", spinButtonText);
  fields("videoAdImage", videoAdImage);
  fields("closeButton", closeButton);
  fields("rewardScreen", rewardScreen);
  fields("comeTomorrowScreen", comeTomorrowScreen);
  fields("tutorArrowScreen", tutorArrowScreen);
  fields("spinSound", spinSound);
  fields("BlockAdRef", BlockAdRef);
  fields("SpinLocalizeKey", SpinLocalizeKey);
  fields("ClaimLocalizeKey", ClaimLocalizeKey);
  fields("ComeTomorrowLocalizeKey", ComeTomorrowLocalizeKey);
  fields("AdsForSpinLocalizeKey", AdsForSpinLocalizeKey);
  fields("JackpotLocalizeKey", JackpotLocalizeKey);
  fields("_perfectFitAngleValue", _perfectFitAngleValue);
}

WheelOfFortuneConfig& WheelOfFortune::Config() const {
  return *_contexts->assets.configurableRoot().value->WheelOfFortuneConfig;
}

void WheelOfFortune::OnInjectEntity() { WheelInit(); }

void WheelOfFortune::WheelInit() {
  spinButton->Clicked.Add(this, [this] { OnSpinButtonClick(); });

  // A reference, not a copy: the index written below stays in the configuration, where Spin finds
  // the tutorial's sector by it and Spinning takes it as the place to land.
  std::vector<WheelReward>& sectors = Config().GetWheelRewards();
  for (int i = 0; i < static_cast<int>(sectors.size()); ++i) {
    WheelReward& sector = sectors[i];
    sector.index = i;
    WheelOfFortuneItem& item = wheelItem.Instantiate(wheelBase.Get());
    item.GetNode().name = fmt::format("Item#{}", i);
    item.Fill(sector);
    items[i] = item;
  }
  CaptionJackpots();

  PlayerDataContext& player = _contexts->playerData;
  const std::string& key = Config().GetAvailableSpinsForADsPrefsKey();
  // A stored 0 means that the cycle is used up and must be kept; a missing key means that nothing
  // was stored yet and gets the full cycle.
  if (player.HasKey(key)) {
    _spinsForAds = player.GetIntValue(key);
  } else {
    _spinsForAds = Config().GetAvailableSpinsForADs();
    player.SetIntValue(key, _spinsForAds);
  }

  RandomizeAngle();
  CheckSpinButtonState(false);
  // Set last: until then DoEnable leaves the captions, the angle and the button state alone.
  _isInited = true;
}

void WheelOfFortune::CaptionJackpots() {
  const std::string caption = _contexts->Localization()->GetText(JackpotLocalizeKey, kTextPrefix);
  for (const auto& [index, item] : items) {
    if (item && item->reward.type == TypeOfWheelReward::Jackpot) item->ShowAsJackpot(caption);
  }
}

void WheelOfFortune::RandomizeAngle() { wheelBase->SetLocalAngle(Random().Range(0.0f, kFullCircle)); }

void WheelOfFortune::DoEnable() {
  // A spin whose routine ended with the view has paid already: its prize is claimed as it comes back.
  if (_spinning && !_spinRoutine.IsRunning()) {
    _spinning = false;
    // With None the reset below can run. The prize was granted and saved in Spin, so nothing is
    // lost with the routine.
    currentButtonState = SpinButtonStates::None;
  }
  // The language may have changed since the wheel was last shown.
  if (_isInited) CaptionJackpots();
  // Each showing begins with the wheel turned anew, unless a spin or its prize is still on it.
  if (_isInited && !_spinning && currentButtonState != SpinButtonStates::ClaimReward) {
    RandomizeAngle();
    // Read again, because WheelGamesCountCooldownSystem may have refilled the count since the last
    // showing.
    _spinsForAds = _contexts->playerData.GetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 0);
    CheckSpinButtonState(false);
    comeTomorrowScreen->SetActive(false);
    rewardScreen->GetNode().SetActive(false);
    const bool tutorPassed = IsTutorPassed();
    tutorArrowScreen->SetActive(!tutorPassed);
    closeButton->SetActive(tutorPassed);
  }
  if (_spinsForAds > 0 && FreeSpins() < 1) {
    if (FirebaseManager* analytics = Analytics()) analytics->ADWheelScreen();
  }
}

void WheelOfFortune::OnOpenAction() {
  BasePopup::OnOpenAction();
  if (FirebaseManager* analytics = Analytics()) analytics->WheelOpen();
}

void WheelOfFortune::OnCloseAction() {
  BasePopup::OnCloseAction();
  // AdSuccessfullyWatched starts a spin by itself, so a closed wheel must no longer hear of
  // videos.
  StopListeningToVideos();
  tutorArrowScreen->SetActive(false);
}

void WheelOfFortune::OnUpdate() {
  BlockAdRef->IsCheatPossible = false;
  BlockAdRef->IsActiveFuncional = _isADMode;
}

int WheelOfFortune::FreeSpins() const {
  const PlayerDataContext& player = _contexts->playerData;
  return player.hasWheelFreeSpins() ? player.wheelFreeSpins().value : 0;
}

bool WheelOfFortune::IsTutorPassed() const {
  const PlayerDataContext& player = _contexts->playerData;
  return player.hasWheelTutorSpin() && player.wheelTutorSpin().tutorPassed;
}

void WheelOfFortune::SetButtonText(const std::string& key) {
  spinButtonText->text = _contexts->Localization()->GetText(key, kTextPrefix);
}

void WheelOfFortune::ListenToVideos() {
  // Drops an earlier subscription first. CheckSpinButtonState can come here several times, and
  // with two listeners one video would call AdSuccessfullyWatched twice.
  StopListeningToVideos();
  OnRewardedVideoWatched->Add(&_videoListening, [this] { AdSuccessfullyWatched(); });
}

void WheelOfFortune::StopListeningToVideos() { OnRewardedVideoWatched->RemoveAll(&_videoListening); }

// Chooses what the next tap does. A prize just won comes before everything, then free spins, then
// video spins. With 0 free spins and 2 video spins a player without premium gets ADSpin, and one
// with premium gets FreeSpin without a video; with 0 and 0 the wheel is taken away by TurnOff.
void WheelOfFortune::CheckSpinButtonState(bool justFinishedSpin) {
  if (justFinishedSpin) {
    currentButtonState = SpinButtonStates::ClaimReward;
    SetButtonText(ClaimLocalizeKey);
    return;
  }
  if (FreeSpins() < 1) {
    if (_spinsForAds < 1) {
      _isADMode = true;
      currentButtonState = SpinButtonStates::None;
      TurnOff();
      return;
    }
    const PlayerDataContext& player = _contexts->playerData;
    const bool isPremium = player.hasPremiumData() && player.premiumData().value->PremiumActived;
    if (!isPremium) {
      currentButtonState = SpinButtonStates::ADSpin;
      ListenToVideos();
      videoAdImage->SetActive(true);
      _isADMode = true;
      SetButtonText(SpinLocalizeKey);
      return;
    }
  }
  // Reached with a free spin in hand, or with premium and a video spin left. In the second case
  // Spin still counts the spin as one by video, so `_spinsForAds` goes down.
  currentButtonState = SpinButtonStates::FreeSpin;
  SetButtonText(SpinLocalizeKey);
  videoAdImage->SetActive(false);
  _isADMode = false;
}

// Closes the popup and removes its button, both the node and the entity. The entity must go too:
// WheelGamesCountCooldownSystem::ShowWheelButton builds a new button when it finds none by that
// name.
void WheelOfFortune::TurnOff() {
  if (Entity) Entity->SetClose(true);
  GameUIContext& ui = _contexts->gameUI;
  const Ref<GameUIEntity> button = ui.GetEntityWithName(kButtonName);
  if (!button || !button->isOpen()) return;
  button->SetClose(true);
  if (button->hasButtonInstance() && button->buttonInstance().value) button->buttonInstance().value->Destroy();
  button->Destroy();
}

void WheelOfFortune::OnSpinButtonClick() {
  if (_spinning) return;
  switch (currentButtonState) {
    case SpinButtonStates::None:
      if (_spinsForAds < 1 || !Contexts::AdCanBePossible()) comeTomorrowScreen->SetActive(true);
      return;
    case SpinButtonStates::FreeSpin:
      StopListeningToVideos();
      if (IsTutorPassed()) {
        Spin(-1);
      } else {
        Spin(Config().GetTutorSpinWheelRewardIndex());
        _contexts->playerData.ReplaceWheelTutorSpin(true);
        _contexts->playerData.Save(DataTypes::Resources);
        tutorArrowScreen->SetActive(false);
      }
      return;
    case SpinButtonStates::ADSpin: {
      PluginsContext& plugins = _contexts->plugins;
      if (plugins.hasIronSourceAds() && plugins.ironSourceAds().value) {
        plugins.ironSourceAds().value->ShowRewardedVideo(kVideoPlacement);
      }
      // Names the purpose of the video: once it is watched, VideoWatchedSystemBase reads FreeSpin
      // here and raises OnRewardedVideoWatched, which leads to AdSuccessfullyWatched.
      if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->ReplaceVideoType(VideoType::FreeSpin);
      if (FirebaseManager* analytics = Analytics()) analytics->ADShow(ADType::wheel_double_reward);
      return;
    }
    // The prize was paid in Spin, so claiming hides the reward and works out the next state, which
    // closes the wheel if no spin is left.
    case SpinButtonStates::ClaimReward:
      closeButton->SetActive(true);
      rewardScreen->GetNode().SetActive(false);
      CheckSpinButtonState(false);
      return;
  }
}

// Switches to FreeSpin and taps the button itself, so that the spin follows the video without
// another tap. That branch also drops the listener. No free spin is added: FreeSpins() is still 0,
// which is how Spin knows that this one is by video.
void WheelOfFortune::AdSuccessfullyWatched() {
  currentButtonState = SpinButtonStates::FreeSpin;
  videoAdImage->SetActive(false);
  _isADMode = false;
  SetButtonText(SpinLocalizeKey);
  OnSpinButtonClick();
}

// Settles everything before the wheel moves: the kind of spin, the prize and the price. A negative
// index asks for a drawn prize; any other looks for the sector that WheelInit gave this index.
void WheelOfFortune::Spin(int certainRewardIndex) {
  if (_spinning) return;
  MusicPlayer::Play(spinSound);

  const bool byVideo = FreeSpins() < 1;
  if (byVideo && !(_spinsForAds >= 1 && Contexts::AdCanBePossible())) {
    EngineLog::Message("NO SPINS!!!!");
    return;
  }
  _lastWheelSpineReward = byVideo ? 1 : 0;
  if (FirebaseManager* analytics = Analytics()) analytics->WheelStart(_lastWheelSpineReward);

  std::optional<WheelReward> reward;
  if (certainRewardIndex >= 0) {
    for (const WheelReward& sector : Config().GetWheelRewards()) {
      if (sector.index == certainRewardIndex) {
        reward = sector;
        break;
      }
    }
    // What the wheel shows is what it pays, the tutorial's sector too.
    if (reward) {
      GiveReward(*reward);
      _contexts->playerData.Save(DataTypes::Resources);
    }
  }
  // A tutorial's sector that the wheel does not have gives way to a drawn prize.
  if (!reward) reward = GenerateReward();
  if (!reward) {
    EngineLog::Warning("The wheel of fortune has no sector to stop on");
    return;
  }

  // Set before the routine starts and cleared at its end, or by DoEnable if the routine ended with
  // the view. The price is taken below, after a sector is certain, so a wheel without sectors
  // costs no spin.
  _spinning = true;
  closeButton->SetActive(false);
  PaySpin(byVideo);
  _spinRoutine = StartRoutine(Spinning(this, *reward));
}

void WheelOfFortune::PaySpin(bool byVideo) {
  PlayerDataContext& player = _contexts->playerData;
  if (!byVideo) {
    player.ReplaceWheelFreeSpins(FreeSpins() - 1);
    return;
  }
  --_spinsForAds;
  player.SetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), _spinsForAds);
  if (_spinsForAds != 0) return;
  player.ReplaceWheelGamesCounter(0);
  // The end moment must be idle before WheelCompletedClaim is replaced:
  // WheelGamesCountCooldownSystem sets a new one just when it finds the idle value.
  player.wheelAfterClaimCooldown().etaTime = WheelAfterClaimCooldownComponent::DataConst;
  player.Save(DataTypes::Resources);
  player.ReplaceWheelCompletedClaim(true);
}

// Turns the wheel frame by frame until the motion is over, then shows the prize. The reward comes
// by value, because the coroutine goes on after Spin has returned and its local is gone.
Routine WheelOfFortune::Spinning(WheelOfFortune* wheel, WheelReward reward) {
  const float landingShare = Random().Range(kLandingShareMin, kLandingShareMax);
  WheelSpinMotion motion(wheel->wheelBase->LocalAngle(), reward.index, wheel->Config().GetRewardsCount(), landingShare,
                         wheel->_perfectFitAngleValue);
  while (motion.Step(GameTime::RealDelta())) {
    wheel->wheelBase->SetLocalAngle(motion.Angle());
    co_await NextFrame{};
  }
  wheel->wheelBase->SetLocalAngle(motion.Angle());
  wheel->CheckSpinButtonState(true);
  wheel->ShowReward(reward);
  // Cleared last, so that taps are ignored until the button claims and the reward screen is
  // filled.
  wheel->_spinning = false;
}

void WheelOfFortune::ShowReward(const WheelReward& reward) {
  rewardScreen->ShowPrize(reward.icon, reward.count, reward.type);
  // Clears the bonus that an earlier jackpot may have left on the screen.
  rewardScreen->HideBonus();
  if (reward.type == TypeOfWheelReward::Jackpot) ShowJackpot();
  rewardScreen->GetNode().SetActive(true);
}

void WheelOfFortune::ShowJackpot() {
  // The sector says "jackpot" already; the screen says what it was made of.
  rewardScreen->ShowPrize(_contexts->SpriteManager().ById(fmt::format("reward{}", EnumName(RewardType::Coin))),
                          Config().GetJackpotConfig().Coins, TypeOfWheelReward::Coins);
  // GiveReward stored the drawn booster and its minutes when the spin began, so the screen shows
  // what was paid.
  const SpriteRef booster = _contexts->SpriteManager().ById(fmt::format("reward{}", EnumName(_jackpotBooster)));
  rewardScreen->ShowBonus(booster, fmt::format("+{}{}", _jackpotMinutes, TimeHelper::ShortMinute()));
}

// Walks the list and takes each weight off `r` until nothing is left. With weights 10, 30 and 60,
// an `r` of 35 becomes 25, then -5, and the second sector is taken. If `r` stays above 0 to the
// end, as float rounding can cause, the first draw takes a random candidate and a later draw the
// last one. The pointer leads into `candidates`; null means that the list is empty.
const WheelReward* WheelOfFortune::TakeByWeight(const std::vector<WheelReward>& candidates, float r, bool isFirstDraw) {
  if (candidates.empty()) return nullptr;
  for (const WheelReward& candidate : candidates) {
    r -= candidate.weight;
    if (r <= 0) return &candidate;
  }
  if (isFirstDraw) return &candidates[Random().Range(0, static_cast<int>(candidates.size()))];
  return &candidates.back();
}

std::optional<WheelReward> WheelOfFortune::GenerateReward() {
  PlayerDataContext& player = _contexts->playerData;
  const std::vector<WheelReward>& sectors = Config().GetWheelRewards();
  const bool isFirstDraw = !player.HasKey(kNotFirstWheelKey);
  // A copy, so that cutting it to the first two sectors leaves the configuration whole.
  std::vector<WheelReward> candidates = sectors;
  if (isFirstDraw) {
    candidates.resize(std::min(candidates.size(), kFirstDrawCandidates));
    // From here on the key exists, so later draws use the whole list with its weights.
    player.SetIntValue(kNotFirstWheelKey, 1);
  }
  float total = 0;
  for (const WheelReward& candidate : candidates) total += candidate.weight;

  const WheelReward* taken = TakeByWeight(candidates, Random().Range(0.0f, total), isFirstDraw);
  if (!taken) return std::nullopt;
  WheelReward reward = *taken;
  GiveReward(reward);
  player.Save(DataTypes::Resources);
  return reward;
}

void WheelOfFortune::GrantEndless(RewardType type, int minutes, const char* analyticsName, int analyticsAmount) {
  InfiniteBoosts::Grant(_contexts->playerData, type, TimeSpan::FromMinutes(minutes));
  if (FirebaseManager* analytics = Analytics()) {
    analytics->WheelClaim(analyticsName, analyticsAmount, _lastWheelSpineReward);
    analytics->EarnVirtualCurrencyRecommended(type, kAnalyticsReason, analyticsAmount);
  }
}

void WheelOfFortune::GiveReward(const WheelReward& reward) {
  FirebaseManager* analytics = Analytics();
  if (reward.type == TypeOfWheelReward::Jackpot) {
    const WheelJackpot& jackpot = Config().GetJackpotConfig();
    Contexts::SetCoins(Contexts::Coins() + jackpot.Coins);
    if (analytics) analytics->EarnVirtualCurrencyRecommended(RewardType::Coin, kAnalyticsReason, jackpot.Coins);
    // One draw picks both the booster and its duration: 1 gives RiddlePreboosterInf with the
    // minutes of InfButterfly.
    const int drawn = Random().Range(0, static_cast<int>(std::size(kJackpotBoosters)));
    const int minutes[] = {jackpot.InfRocketBomb, jackpot.InfButterfly, jackpot.InfButterflyRockets};
    const EndlessPrize& booster = kJackpotBoosters[drawn];
    // Kept for ShowJackpot, which runs when the wheel has stopped.
    _jackpotBooster = booster.type;
    _jackpotMinutes = minutes[drawn];
    GrantEndless(booster.type, minutes[drawn], booster.analyticsName, _jackpotInfPreboosterTimer);
    return;
  }
  // The endless sectors last as many minutes as they show.
  if (const std::optional<EndlessPrize> endless = EndlessSectorOf(reward.type)) {
    GrantEndless(endless->type, reward.count, endless->analyticsName, reward.count);
    return;
  }

  // Coins have no inventory entry in BoosterOf and go straight to the balance; a Glove sector with
  // a count of 2 adds 2 to the GLOVE_BOOSTER entry.
  if (reward.type == TypeOfWheelReward::Coins) {
    Contexts::SetCoins(Contexts::Coins() + reward.count);
  } else if (const char* booster = BoosterOf(reward.type)) {
    _contexts->playerData.boosterData().value->GetInfo(booster)->AddAmount(reward.count);
  }
  if (analytics) {
    analytics->EarnVirtualCurrencyRecommended(Contexts::GetRewardType(reward.type), kAnalyticsReason, reward.count);
    analytics->WheelClaim(AnalyticsNameOf(reward.type), reward.count, _lastWheelSpineReward);
  }
}

}  // namespace ember
