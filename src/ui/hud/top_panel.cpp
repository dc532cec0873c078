/*
 * Shows the player's lives, coins and stars and flies reward icons between places on the screen.
 * Injection registers the panel and fills one icon pool for each kind, from which LaunchReward and
 * LaunchStars later take their icons. Enabling the panel replaces the player's values by
 * themselves, so that their watchers refresh the labels. While stars fly, _starAnimationIsActive
 * keeps the shop and the stars screen shut, and SetStarsFlying blocks the other buttons along with
 * it.
 */
#include "ui/hud/top_panel.h"

#include "economy/rewards_manager.h"
#include "economy/shop/shop.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_scroll_view.h"
#include "engine/widgets/ui_text.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/window/quest_window.h"
#include "ui/hud/hud_buttons.h"
#include "ui/hud/star_screens.h"
#include "ui/sound/music_player.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {
namespace {

constexpr int _coinCount = 5;
constexpr float kRewardStartScale = 1.5f;
constexpr float kStarEndScale = 0.5f;
constexpr float kStarTurnDegrees = 270;

// Coins fly as five icons whatever the amount, so 20 coins look like 500, and HeartInf flies as
// one. For the other types the count is the number of icons.
int IconCount(RewardType type, int count) {
  if (type == RewardType::Coin) return _coinCount;
  return type == RewardType::HeartInf ? 1 : count;
}

/// Replacing a value by itself wakes the systems that watch it.
void Announce(PlayerDataContext& player) {
  // Each value is read back only if the player has it, so a missing one is skipped and not created
  // here.
  if (player.hasLives()) player.ReplaceLives(player.lives().value);
  if (player.hasCoins()) player.ReplaceCoins(player.coins().value);
  if (player.hasStars()) player.ReplaceStars(player.stars().value);
  if (player.hasCurrentMatch3Level()) player.ReplaceCurrentMatch3Level(player.currentMatch3Level().value);
  if (player.hasDailyBonusIndex()) player.ReplaceDailyBonusIndex(player.dailyBonusIndex().rewardIndex);
  if (player.hasLevelFailed()) player.ReplaceLevelFailed(player.levelFailed().value);
}

}  // namespace

std::string FormatCoins(int coins) {
  constexpr int kGroupDigits = 3;
  std::string text = std::to_string(coins);
  const int firstDigit = coins < 0 ? 1 : 0;
  // Works from the right, so that an inserted space does not shift the places still to come:
  // 1234567 becomes "1234 567" at gap 4, then "1 234 567" at gap 1. The bound keeps a space from
  // following the minus sign: -123 has its gap at 1, which is not above firstDigit, and stays
  // whole.
  for (int gap = static_cast<int>(text.size()) - kGroupDigits; gap > firstDigit; gap -= kGroupDigits)
    text.insert(gap, " ");
  return text;
}

Ref<TopPanel> TopPanel::Of(const Contexts& contexts) {
  return contexts.gameUI.hasTopPanel() ? contexts.gameUI.topPanel().value : nullptr;
}

void TopPanel::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("CoinsLabel", CoinsLabel);
  fields("StarsLabel", StarsLabel);
  fields("LivesLabel", LivesLabel);
  fields("LivesLabelMax", LivesLabelMax);
  fields("RightPanel", RightPanel);
  fields("LeftPanel", LeftPanel);
  fields("LiveButton", LiveButton);
  fields("_starPrefab", _stars.prefab);
  fields("_coinPrefab", _coins.prefab);
  fields("_heartPrefab", _hearts.prefab);
  fields("_boosterSlingPrefab", _boosterSling.prefab);
  fields("_boosterZivaverPrefab", _boosterZivaver.prefab);
  fields("_boosterGlovePrefab", _boosterGlove.prefab);
  fields("_crossWithBombPrebooster", _preboosterCrossWithBomb.prefab);
  fields("_riddlePrebooster", _preboosterRiddle.prefab);
  fields("_twoAirplanesPrebooster", _preboosterTwoAirplanes.prefab);
  fields("_startPosition", _startPosition);
  fields("_finishCoinTransform", _finishCoinTransform);
  fields("_finishHeartTransform", _finishHeartTransform);
  fields("_finishBoosterTransform", _finishBoosterTransform);
  fields("_particlesRoot", _particlesRoot);
  fields("_earnStarsScreen", _earnStarsScreen);
  fields("_heartNotify", _heartNotify);
  fields("_sendLogsBtn", _sendLogsBtn);
  fields("CoinsButton", CoinsButton);
  fields("CoinsButtonTutor", CoinsButtonTutor);
  fields.Action("OnCoinsClick", this, &TopPanel::OnCoinsClick);
}

void TopPanel::OnInject() {
  _contexts->gameUI.SetTopPanel(this).AddTransform(&GetNode());
  // The prefabs and _particlesRoot must be set by now, since each pool is filled under that root.
  // A new kind of icon has to join this list as well as Describe and GetRewardIconPrefab.
  for (IconKind* kind : {&_stars, &_coins, &_hearts, &_boosterSling, &_boosterZivaver, &_boosterGlove,
                         &_preboosterRiddle, &_preboosterCrossWithBomb, &_preboosterTwoAirplanes}) {
    kind->pool.Fill(kind->prefab, *_particlesRoot);
  }
}

void TopPanel::OnEnable() {
  // The panel can be enabled before it has its contexts, and then there is nothing to announce or
  // report.
  if (!_contexts) return;
  Announce(_contexts->playerData);
  if (FirebaseManager* analytics = Analytics()) {
    analytics->LocationStart();
    analytics->LocationDayStart();
    analytics->SetDefaultProperties();
  }
}

// Runs at every update, so whatever turns this node on is undone at the next one.
void TopPanel::OnUpdate() { _sendLogsBtn->SetActive(false); }

void TopPanel::UpdateLivesCounter() {
  const PlayerDataContext& player = _contexts->playerData;
  // A cooldown whose etaTime equals DataConst counts as none, so having the component is not
  // enough to make lives endless.
  const bool isEndless = player.hasInfiniteLivesCooldown() &&
                         player.infiniteLivesCooldown().etaTime != InfiniteLivesCooldownComponent::DataConst;
  // Endless lives never count as full. LivesLabel, which UpdateLivesTimer writes, therefore stays
  // visible during them, even with the counter at its maximum.
  const bool isFull = !isEndless && player.lives().value >= RewardsManager::GetMaxLives();
  LiveButton->LifeCountLabel->text = player.lives().value.ToString();
  LiveButton->LifeCountLabel->GetNode().SetActive(!isEndless);
  LiveButton->EndlessSign->SetActive(isEndless);
  LivesLabel->GetNode().SetActive(!isFull);
  LivesLabelMax->GetNode().SetActive(isFull);
  // Raised last, so that listeners find the labels and signs already up to date.
  LivesUpdated.Raise();
}

void TopPanel::UpdateLivesTimer(std::string text) { LivesLabel->text = std::move(text); }

// Leaves the buttons usable, unlike LaunchStars, because SetStarsFlying is not called here.
Stream TopPanel::LaunchReward(RewardType type, int count, Vec3 start) {
  return Stream::Create([self = Ref(this), type, count, start](const Observer& observer) {
    FlyingIcons* icons = self->GetRewardIconPrefab(type);
    // A type without an icon completes at once, so that whoever waits for the flight can go on.
    if (!icons) return observer.Complete();
    const Vec3 finish = self->GetFinishPosition(type);
    // A third of the way across and half of the way up, which bends the path: from (0, 0) to (300,
    // 200) the icon passes by (100, 100). The depth stays that of the start.
    const Vec3 middle(start.x + (finish.x - start.x) / 3, start.y + (finish.y - start.y) * 0.5f, start.z);
    // Only coins have a landing sound of their own. The other rewards share the one of the stars.
    const std::string_view landing =
        type == RewardType::Coin ? MusicPlayer::coinFlyFinishKey : MusicPlayer::starFlyFinishKey;
    const IconFlight flight{.start = start,
                            .middle = middle,
                            .finish = finish,
                            .startScale = kRewardStartScale,
                            .onTaken = [] { MusicPlayer::Play(MusicPlayer::starFlyStartKey); },
                            .onLanded = [landing] { MusicPlayer::Play(landing); }};
    icons->Launch(IconCount(type, count), flight, [observer] { observer.Complete(); });
  });
}

Stream TopPanel::LaunchStars(int count, Vec3 finish) {
  // Stands outside the stream's body so that no press can slip in before the flight. The caller
  // must run the stream it gets back, since the callback at its end is what calls
  // SetStarsFlying(false).
  SetStarsFlying(true);
  return Stream::Create([self = Ref(this), count, finish](const Observer& observer) {
    const Vec3 start = self->_startPosition->Position();
    const float screenWidth = static_cast<float>(CurrentPlatform().GetDisplay().Size().x);
    const IconFlight flight{.start = start,
                            .middle = start - Vec3(screenWidth / 3, 0, 0),
                            .finish = finish,
                            .endScale = kStarEndScale,
                            .turnDegrees = kStarTurnDegrees,
                            .onTaken = [] { MusicPlayer::Play(MusicPlayer::starFlyStartKey); },
                            .onLanded = [] { MusicPlayer::Play(MusicPlayer::starFlyFinishKey); }};
    // Only the text changes: with 10 stars and a count of 3 it shows 7. A negative count is taken
    // as 0, so the label never shows more than the player has.
    self->StarsLabel->text = std::to_string(Contexts::Stars() - std::max(0, count));
    self->_stars.pool.Launch(count, flight, [self, observer] {
      // The block is lifted before completion, so that whatever follows the stream finds the
      // buttons usable.
      self->SetStarsFlying(false);
      observer.Complete();
    });
  });
}

void TopPanel::OnStarsClick() {
  if (!_starAnimationIsActive) _earnStarsScreen->OnStarsClick();
}

void TopPanel::OnCoinsClick() {
  if (!_starAnimationIsActive) _contexts->FindOrCreatePopup<Shop>().SetOpen(true);
}

// Ends the shop's tutorial at the first press and does not open the shop itself. Clearing
// shopTutorActive and removing the handler make this happen once for each time the tutorial is set
// up.
void TopPanel::OnClickCoinsButton() {
  if (!shopTutorActive) return;
  _contexts->gameUI.LockAllButtons(false);
  _contexts->FindOrCreatePopup<TutorialHelpMessagePopup>().SetClose(true);
  shopTutorActive = false;
  _contexts->playerData.SetShopTutorComplete(true);
  CoinsButtonTutor->SetActive(false);
  CoinsButton->clicked.Remove(this, &TopPanel::OnClickCoinsButton);
  // Saved after the tutorial is marked complete, so that the mark is already set when the data is
  // written.
  _contexts->playerData.Save(DataTypes::Resources);
}

// The counted and the Inf form of a reward share one pool and so one icon. The pool belongs to the
// panel, so the pointer must not outlive it.
FlyingIcons* TopPanel::GetRewardIconPrefab(RewardType type) {
  switch (type) {
    case RewardType::Sling:
      return &_boosterSling.pool;
    case RewardType::Zivaver:
      return &_boosterZivaver.pool;
    case RewardType::Glove:
      return &_boosterGlove.pool;
    case RewardType::Coin:
      return &_coins.pool;
    case RewardType::Heart:
    case RewardType::HeartInf:
      return &_hearts.pool;
    case RewardType::CrossWithBombPrebooster:
    case RewardType::CrossWithBombPreboosterInf:
      return &_preboosterCrossWithBomb.pool;
    case RewardType::RiddlePrebooster:
    case RewardType::RiddlePreboosterInf:
      return &_preboosterRiddle.pool;
    case RewardType::TwoAirplanes:
    case RewardType::TwoAirplanesInf:
      return &_preboosterTwoAirplanes.pool;
    default:
      return nullptr;
  }
}

// Whatever is neither a coin nor a heart flies to the booster's place, the preboosters included.
Vec3 TopPanel::GetFinishPosition(RewardType type) const {
  if (type == RewardType::Coin) return _finishCoinTransform->Position();
  const bool isHeart = type == RewardType::Heart || type == RewardType::HeartInf;
  return (isHeart ? _finishHeartTransform : _finishBoosterTransform)->Position();
}

void TopPanel::SetStarsFlying(bool areFlying) {
  _starAnimationIsActive = areFlying;
  _contexts->gameUI.LockAllButtons(areFlying);
  const Ref<QuestWindow> window = _contexts->gameUI.QuestWindow();
  // The quest window may be absent. The flag and the lock are set above this return, so they hold
  // either way.
  if (!window) return;
  window->TabButtonsActive(!areFlying);
  if (window->ScrollRect) window->ScrollRect->SetEnabled(!areFlying);
}

}  // namespace ember
