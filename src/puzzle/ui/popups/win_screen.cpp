/*
 * Plays the win: counts the reward out of its label and into the coin display, flies a star to its
 * counter and then leaves the level. The player's balance already holds the prize, so the screen
 * works back to the amounts from before it and lets the animation catch up. SetRewardCoins and
 * DoEnable both compute that base and may run in either order. FlyCoins is the single start of the
 * ending: it sets off the timed scene change, the star and the coins together, and the coins'
 * callbacks share _textNum and _currentAmount.
 */
#include "puzzle/ui/popups/win_screen.h"

#include <algorithm>

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/audio/sound_emitter.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/hud/info.h"
#include "social/ads/block_ad_button.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "ui/hud/top_panel.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr float kFadeDelay = 0.75f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kCoinSpacing = 0.1f;
constexpr float kCoinFlightSeconds = 1;
/// The coins rise above their straight way by this much of the layout, the star dips below it by twice as much.
constexpr float kArcRiseLayoutPixels = 100;
constexpr float kStarDip = 2;
constexpr int kCoinTenths = 10;
constexpr const char* kVideoPlacement = "Win_screen";

Info* PuzzleInfo() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  return hub && hub->Info ? hub->Info.Get() : nullptr;
}

}  // namespace

void WinScreen::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("RewardCoinsLabel", RewardCoinsLabel);
  fields("StarsLabel", StarsLabel);
  fields("claimReward", claimReward);
  fields("doubleRewardButton", doubleRewardButton);
  fields("_blockAdButton", _blockAdButton);
  fields("coinFlyPrefab", coinFlyPrefab);
  fields("coinFlyFrom", coinFlyFrom);
  fields("starFlyPrefab", starFlyPrefab);
  fields("starExplosionPrefab", starExplosionPrefab);
  fields("starFlyFrom", starFlyFrom);
  fields("starFlyTo", starFlyTo);
  fields("targetStarScale", targetStarScale);
  fields("starFlyTime", starFlyTime);
  fields("_x2Plank", _x2Plank);
  fields.Action("DoubleRewardButtonPressed", this, &WinScreen::DoubleRewardButtonPressed);
}

// Asked for anew at each use and null without a running session, so the delayed scene change does
// not hold on to a rule that may be gone.
LevelRule* WinScreen::Rule() const {
  RunTimeData* hub = RunTimeData::SharedInstance();
  SessionInfo* session = hub ? hub->Current() : nullptr;
  return session ? &session->Rule() : nullptr;
}

void WinScreen::ShowHudCoins(int coins) {
  Info* info = PuzzleInfo();
  if (info && info->coinsTopPanelLabel) info->coinsTopPanelLabel->text = FormatCoins(coins);
}

void WinScreen::SetRewardCoins(int amount) {
  RewardCoinsLabel->text = FormatCoins(amount);
  _rewardStore = amount;
  // With a balance of 150 and a reward of 50, the display starts at 100 and the flight brings it
  // back up.
  _goldWithoutLevelPrize = Contexts::Coins() - amount;
  ShowHudCoins(_goldWithoutLevelPrize);
}

void WinScreen::DoEnable() {
  _goldWithoutLevelPrize = Contexts::Coins() - _rewardStore;
  ShowHudCoins(_goldWithoutLevelPrize);
  // The balance includes the star just won, so one is taken off until the flying star lands.
  _starsWithoutLevelPrize = Contexts::Stars() - 1;
  StarsLabel->text = std::to_string(_starsWithoutLevelPrize);
  if (doubleRewardButton) doubleRewardButton->GetNode().SetActive(false);
  SwitchOffAdButton();
  // At once, so that the offer does not show for the tick before the guard's own update.
  if (_blockAdButton) _blockAdButton->UpdateCommon();
  const LevelRule* rule = Rule();
  if (_x2Plank) _x2Plank->SetActive(rule && rule->IsDoubleReward);
}

void WinScreen::SwitchOffAdButton() {
  if (!_blockAdButton) return;
  _blockAdButton->IsActiveFuncional = false;
  _blockAdButton->ActiveButtonEnabled = false;
}

// Doubles only the reward on show and leaves the base as it was: a base of 100 with a reward of 50
// now counts up towards 200. The player's coins are not changed here.
void WinScreen::SetDoubledReward() {
  _rewardStore *= 2;
  RewardCoinsLabel->text = FormatCoins(_rewardStore);
  SwitchOffAdButton();
  if (doubleRewardButton) doubleRewardButton->GetNode().SetActive(false);
}

// Only asks for the video and sets its type; the reward on the label doubles when SetDoubledReward
// is called.
void WinScreen::DoubleRewardButtonPressed() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  PluginsContext& plugins = _contexts->plugins;
  if (plugins.hasIronSourceAds()) plugins.ironSourceAds().value->ShowRewardedVideo(kVideoPlacement);
  if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->ReplaceVideoType(VideoType::LevelRewardDouble);
  if (FirebaseManager* analytics = Analytics()) analytics->ADShow(ADType::double_victory_reward);
}

void WinScreen::RemoveButtons() {
  if (claimReward) claimReward->GetNode().SetActive(false);
  if (doubleRewardButton) doubleRewardButton->GetNode().SetActive(false);
  SwitchOffAdButton();
}

// The delay leaves time for the flights. The rule is looked up after the wait, and the scene is
// unloaded last, once the rule has ended the level.
Routine WinScreen::ChangeScene(float seconds) {
  co_await Seconds{seconds};
  if (LevelRule* rule = Rule()) rule->ExitFromMatch3();
  if (FirebaseManager* analytics = Analytics()) analytics->Match3Quit("Level Complete");
  if (_contexts->shared.hasLoading()) _contexts->shared.loading().value->Unload(SceneNames::Match3);
}

// Turns layout pixels into world units, as the flights use world positions: at a vertical scale of
// 0.5 the 100 pixels become 50.
float WinScreen::ArcRise() const { return kArcRiseLayoutPixels * GetNode().WorldScale().y; }

void WinScreen::FlyCoins() {
  // Started before anything else, so the level is left even when a missing prefab or target ends
  // this method early.
  StartRoutine(ChangeScene(kSceneChangeSeconds));
  FlyStars();

  if (UiImage* picture = coinFlyFrom ? coinFlyFrom->Get<UiImage>() : nullptr) {
    Tweens::Fade(*picture, 0, kFadeSeconds).Delayed(kFadeDelay);
  }
  Tweens::Fade(*RewardCoinsLabel, 0, kFadeSeconds).Delayed(kFadeDelay);
  if (SoundEmitter* sound = coinFlyFrom ? coinFlyFrom->Get<SoundEmitter>() : nullptr) sound->Play();

  _textNum = _rewardStore;
  _currentAmount = _goldWithoutLevelPrize;
  // Whole coins only: a reward of 55 gives 5 for each flying coin, and the remainder is not shown
  // in flight.
  const int tenth = _rewardStore / kCoinTenths;
  Info* info = PuzzleInfo();
  Node* target = info && info->coinsTopPanelObject ? info->coinsTopPanelObject.Get() : nullptr;
  if (!coinFlyPrefab || !coinFlyFrom || !target) return;

  const Vec3 start = coinFlyFrom->Position();
  const Vec3 finish = target->Position();
  // Halfway across, but with its height measured from the start and not from the midpoint of the
  // straight line.
  const Vec3 middle(start.x + (finish.x - start.x) * 0.5f, start.y + ArcRise(), start.z);
  for (int index = 0; index < kFlyingCoins; ++index) {
    Node& coin = coinFlyPrefab.Instantiate(&GetNode());
    coin.SetPosition(start);
    coin.SetActive(true);
    const float delay = static_cast<float>(index) * kCoinSpacing;
    const auto onTaken = [this, tenth] {
      // For a reward of 50 each departing coin takes 5, giving 45, 40 and so on. At 5 the label is
      // cleared, and an empty label restarts the sum from 0, so later coins stay below 1 and keep
      // it empty.
      _textNum = (RewardCoinsLabel->text.empty() ? 0 : _textNum) - tenth;
      RewardCoinsLabel->text = FormatCoins(_textNum);
      if (_textNum < 1 || _textNum <= tenth) RewardCoinsLabel->text.clear();
    };
    // The call sits between the pause and the move, so the label drops as the coin sets off and
    // not when it lands.
    TweenSequence(coin)
        .AppendPause(delay)
        .AppendCall(this, onTaken)
        .Append(Tweens::MoveAlong(coin, {middle, finish}, kCoinFlightSeconds).Eased(Ease::InOutSine));
    if (UiImage* image = coin.Get<UiImage>()) {
      const auto onLanded = [this, tenth, node = Ref(&coin)] {
        _currentAmount += tenth;
        // Capped at the real balance, so the display cannot run past what the player owns.
        ShowHudCoins(std::min(_currentAmount, Contexts::Coins()));
        if (node) node->Destroy();
      };
      // Ends together with the flight: the coin at index 2 leaves at 0.2 s, starts to fade at 0.95
      // s and is gone at 1.2 s, when its share is added.
      Tweens::Fade(*image, 0, kFadeSeconds).Delayed(delay + kFadeDelay).WhenDone(this, onLanded);
    }
  }
}

void WinScreen::FlyStars() {
  if (!starFlyFrom || !starFlyTo || !starFlyPrefab) return;
  // The resting star gives way to the flying copy, which starts from the same position.
  starFlyFrom->SetActive(false);
  Node& star = starFlyPrefab.Instantiate(&GetNode());
  const Vec3 start = starFlyFrom->Position();
  const Vec3 finish = starFlyTo->Position();
  star.SetPosition(start);
  star.SetActive(true);
  const float half = starFlyTime * 0.5f;
  // Scaling waits for the first half of the flight and fills the second: with a flight of 1 second
  // it runs from 0.5 to 1.
  Tweens::Scale(star, targetStarScale, half).Delayed(half).Eased(Ease::InOutSine);
  const Vec3 middle(start.x + (finish.x - start.x) * 0.5f, start.y - kStarDip * ArcRise(), start.z);
  Tweens::MoveAlong(star, {middle, finish}, starFlyTime)
      .Eased(Ease::InOutSine)
      .WhenDone(this, [this, node = Ref(&star)] {
        // Adds back the star that DoEnable took off; an empty label becomes 1.
        StarsLabel->text = StarsLabel->text.empty() ? "1" : std::to_string(_starsWithoutLevelPrize + 1);
        if (node) node->SetActive(false);
        if (starExplosionPrefab) starExplosionPrefab.Instantiate(&GetNode()).SetPosition(starFlyTo->Position());
      });
}

}  // namespace ember
