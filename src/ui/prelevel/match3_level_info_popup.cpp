/*
 * Runs the window that stands before a level, both for a start from the town and for a restart
 * inside the puzzle. `Init` stores the level and takes in the goal views; `DoEnable` sets up the
 * rest from the player's data, the config and `Match3SyncHelper`, so one view can serve level
 * after level. There a newly reached booster may start a tutorial, which blocks other buttons
 * until `ClearTutor` runs. The play button leads to `OnStartButtonClick`, the video buttons to
 * `StartVideo`, and `GetReward` turns a reward into a lent booster.
 */
#include "ui/prelevel/match3_level_info_popup.h"

#include <algorithm>

#include "app/loading/loading.h"
#include "economy/reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/authoring_markers.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/match3_sync_helper.h"
#include "social/ads/block_ad_button.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/popups/auto_loading_popup_images.h"
#include "ui/prelevel/match3_level_info_reskin.h"
#include "ui/prelevel/prebooster_info.h"
#include "ui/sound/music_player.h"
#include "ui/tutorial/tutorial_arrows.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {
namespace {

constexpr std::string_view kMessagePopup = "TutorialHelpMessagePopup";
constexpr std::string_view kArrowsPopup = "TutorialArrows";
constexpr std::string_view kLivesPopup = "MoreLivesPopup";
/// Each slot's position pairs it with one of the three endless timers.
constexpr int kTimedSlots = 3;

// `ActiveButtonEnabled` is cleared in either case, so a guard doesn't carry it over from an
// earlier showing.
void SetGuard(BlockAdButton& guard, bool isActiveFuncional) {
  guard.IsActiveFuncional = isActiveFuncional;
  guard.ActiveButtonEnabled = false;
}

// A video button and its guard go off as a pair, so that the two don't disagree about whether the
// video is on offer.
void TurnOff(BlockAdButton& guard, UiButton& button) {
  button.GetNode().SetActive(false);
  SetGuard(guard, false);
}

/// The booster that a video's reward lends for the coming level, or empty.
std::string_view BoosterOfReward(RewardType type) {
  switch (type) {
    case RewardType::Sling:
      return BoosterData::SLINGSHOT_BOOSTER;
    case RewardType::Zivaver:
      return BoosterData::ZIVAVER_BOOSTER;
    case RewardType::Glove:
      return BoosterData::GLOVE_BOOSTER;
    case RewardType::HeartInf:
      return BoosterData::INF_HEART;
    case RewardType::CrossWithBombPreboosterInf:
      return BoosterData::INF_CROSS_WITH_BOMB_PREBOOSTER;
    case RewardType::RiddlePreboosterInf:
      return BoosterData::INF_RIDDLE_PREBOOSTER;
    case RewardType::TwoAirplanesInf:
      return BoosterData::INF_TWO_AIRPLANES_PREBOOSTER;
    // Empty tells `GetReward` that this reward lends no booster.
    default:
      return {};
  }
}

}  // namespace

void Match3LevelInfoPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_startTextObj", _startTextObj);
  fields("_restartTextObj", _restartTextObj);
  fields("LevelNumber", LevelNumber);
  fields("GoalRoot", GoalRoot);
  fields("PlayButton", PlayButton);
  fields("WatchAdButton", WatchAdButton);
  fields("WatchAdButtonDouble", WatchAdButtonDouble);
  fields("WatchAdButtonOneMore", WatchAdButtonOneMore);
  fields("PresessionBoosters", PresessionBoosters);
  fields("ReskinSource", ReskinSource);
  fields("Background", Background);
  fields("TargetsBackground", TargetsBackground);
  fields("Headline", Headline);
  fields("LevelNumberKey", LevelNumberKey, LocalizationKeyAttribute{});
  fields("_blockAdButton", _blockAdButton);
  fields("_blockAdButtonReward", _blockAdButtonReward);
  fields("_blockAdButtonOneMore", _blockAdButtonOneMore);
  fields("_x2Place", _x2Place);
  fields("_oneMorePlace", _oneMorePlace);
}

// Takes the goal views under `GoalRoot` and destroys those of the previous level. With A and B in
// place and {B, C} handed in, A is destroyed, B stays, and the order becomes B, C.
void Match3LevelInfoPopup::Init(int level, bool isHard, std::span<Node* const> goals) {
  // Only stored here. `DoEnable` turns them into the title and the look, so `Init` has to come
  // before the showing that it is meant for.
  _levelNumber = level;
  _isHard = isHard;
  // A view that is handed in again stays.
  for (Node* old : GoalRoot->Children()) {
    if (std::ranges::find(goals, old) == goals.end()) old->Destroy();
  }
  for (Node* goal : goals) {
    // An empty entry is skipped and leaves no gap.
    if (!goal) continue;
    goal->SetParent(&*GoalRoot, Keep::LocalPlace);
    // Moving each view to the end in turn gives the children the order of `goals`, also where some
    // were there before.
    goal->SetAsLastSibling();
  }
}

void Match3LevelInfoPopup::DoAwake() {
  WatchAdButton->clicked.Add(this, &Match3LevelInfoPopup::OnWatchAdClick);
  WatchAdButtonDouble->clicked.Add(this, &Match3LevelInfoPopup::OnWatchAdClickReward);
  WatchAdButtonOneMore->clicked.Add(this, &Match3LevelInfoPopup::OnWatchAdClickOneMore);
  // A lambda, because the handler wants the button itself, to ask whether it allows the click.
  PlayButton->Clicked.Add(this, [this] { OnStartButtonClick(*PlayButton); });
  for (const Ref<PreboosterInfo>& slot : PresessionBoosters) slot->Init(*_contexts);
  // Once, for the life of the view: showings come and go more often than closings, and a covered popup shows again
  // without having closed.
  PreboosterInfo::OnShowHint->Add(this, &Match3LevelInfoPopup::ClearAllHints);
}

void Match3LevelInfoPopup::DoEnable() {
  // The view also wakes once when it is built, before anybody has asked for it.
  if (!Entity || !Entity->isOpen()) return;

  // The same question decides in `OnStartButtonClick` between loading the puzzle again and
  // starting it from the town, so caption and action agree.
  const bool inPuzzle = isMatch3();
  _startTextObj->SetActive(!inPuzzle);
  _restartTextObj->SetActive(inPuzzle);

  SetGuard(*_blockAdButton, false);
  // An offer stands only where the scene allows it, its video hasn't been watched yet and the
  // player has reached the feature's first level. The guard before this one starts switched off
  // every time.
  SetGuard(*_blockAdButtonReward,
           _blockAdButtonReward->IsAllowScene() && !Match3SyncHelper::IsLevelX2AdWatched() && IsX2Available());
  SetGuard(*_blockAdButtonOneMore, _blockAdButtonOneMore->IsAllowScene() && !Match3SyncHelper::IsOneMoreAdWatched() &&
                                       IsOneMoreMoveAvailable());
  HideVideoButtons();

  if (FirebaseManager* analytics = Analytics()) analytics->Match3LoadingStep(Match3LoadingParametrs::OnPlayClick);
  LevelNumber->text = Title();
  ReskinWindow(_isHard);
  // Runs before the slots check their state, because it may unlock some of them.
  CheckForTutor();
  for (const Ref<PreboosterInfo>& slot : PresessionBoosters) {
    RefreshInfiniteTimers();
    slot->ButtonStateCheck();
    slot->checkInfinity();
  }
  ClearAllHints();

  // The view is reused, so both places are cleared first and come back only for a video that
  // counts as watched.
  _x2Place->SetActive(false);
  _oneMorePlace->SetActive(false);
  if (Match3SyncHelper::IsLevelX2AdWatched()) X2Rewarded();
  if (Match3SyncHelper::IsOneMoreAdWatched()) SetOneMoreMove();
}

void Match3LevelInfoPopup::HideVideoButtons() {
  WatchAdButton->GetNode().SetActive(false);
  WatchAdButtonDouble->GetNode().SetActive(false);
  WatchAdButtonOneMore->GetNode().SetActive(false);
}

void Match3LevelInfoPopup::OnUpdate() { RefreshInfiniteTimers(); }

// Runs on every update as well as on enabling, so the remaining times keep counting down on
// screen. With fewer slots than timers it does nothing, and slots after the third have no timer.
void Match3LevelInfoPopup::RefreshInfiniteTimers() {
  if (std::ssize(PresessionBoosters) < kTimedSlots) return;
  const PlayerDataContext& player = _contexts->playerData;
  PresessionBoosters[0]->setInfState(player.InfPreBooster1Completed, player.InfPreBooster1FormatTime);
  PresessionBoosters[1]->setInfState(player.InfPreBooster2Completed, player.InfPreBooster2FormatTime);
  PresessionBoosters[2]->setInfState(player.InfPreBooster3Completed, player.InfPreBooster3FormatTime);
}

std::string Match3LevelInfoPopup::Title() const {
  const LocalizationWrapper& texts = *_contexts->Localization();
  std::string number = LocalizationWrapper::WithNumber(texts.GetText(LevelNumberKey), _levelNumber);
  if (!_isHard) return number;
  // In front of a difficulty word the rest is no longer the start of the title, hence the lower
  // case: "Hard" and "Level 12" become "Hard level 12".
  return texts.GetText(DifficultKey, "GUI") + " " + ToLower(number);
}

// Every property is set for both looks, because the same view may show a simple level after a hard
// one.
void Match3LevelInfoPopup::ReskinWindow(bool isHard) {
  const Match3LevelInfoReskin& looks = *ReskinSource;
  if (AutoLoadingPopupImages* loader = TargetsBackground->GetNode().Get<AutoLoadingPopupImages>()) {
    // A loaded picture stays until it is let go, so the other look's must make room for it.
    loader->UnLoadSprite();
    loader->SetPath(isHard ? looks.targetsBackground_hard_path : looks.targetsBackground_simple_path);
  }
  // An empty gradient takes off the one that a hard level left behind.
  LevelNumber->gradient = isHard ? std::optional(looks.titleGradient_hard) : std::nullopt;
  GameConfigManager& config = *_contexts->assets.resourceRoot().value->GameConfig;
  LevelNumber->style = config.GetFontMaterialByColor(isHard ? OutlineColor::DeepPurple : OutlineColor::Purple);
  PlayButton->GetNode().Require<UiImage>().sprite =
      isHard ? looks.playButtonBackground_hard : looks.playButtonBackground_simple;
  // `Among::All` includes inactive captions, which would otherwise turn up later in the wrong
  // style.
  for (UiText* caption : PlayButton->GetNode().GetAllInChildren<UiText>(Among::All)) {
    caption->style = config.GetFontMaterialByColor(isHard ? OutlineColor::Yellow : OutlineColor::Green);
  }
  // Comes last, so that the pictures load from the path chosen above.
  LoadAutoImages();
}

// The minimum itself counts: with a minimum of 20, level 19 has no offer and level 20 has one.
bool Match3LevelInfoPopup::IsX2Available() const {
  return Contexts::Match3Level() >= _contexts->assets.resourceRoot().value->GameConfig->X2RewardFeatureMinLevel();
}

bool Match3LevelInfoPopup::IsOneMoreMoveAvailable() const {
  return Contexts::Match3Level() >= _contexts->assets.resourceRoot().value->GameConfig->OneMoreMoveFeatureMinLevel();
}

// Serves both `DoEnable` and the `OnShowHint` event, which reaches it for as long as the view
// lives. An empty slot is passed over.
void Match3LevelInfoPopup::ClearAllHints() {
  for (const Ref<PreboosterInfo>& slot : PresessionBoosters) {
    if (slot) slot->ResetHint();
  }
}

// Unlocks the boosters that the player's level has reached, and teaches one that belongs to
// exactly this level. At level 10, with slots that unlock at 8, 10 and 12, the first is unlocked
// quietly, the second gets the tutorial and ends the loop, and the third isn't looked at.
void Match3LevelInfoPopup::CheckForTutor() {
  const PreboosterConfig& config = *_contexts->assets.configurableRoot().value->PreboosterConfig;
  BoosterData& boosters = *_contexts->playerData.boosterData().value;
  const int level = Contexts::Match3Level();
  for (const Ref<PreboosterInfo>& slot : PresessionBoosters) {
    const PreboosterConfig::PreboosterInfo& entry = config.ById(slot->GetBoosterName());
    // This also keeps the starting amount from being granted again at the next showing.
    if (boosters.GetInfo(entry.id)->IsUnlocked) continue;
    if (entry.unlockLevel == level) {
      StartPreboosterTutor(*slot);
      BlockButtons(true, &*slot);
      // Unlocked as the tutorial starts, not when it ends. If the popup is closed halfway, the
      // booster is already there and the lesson doesn't come back.
      UnlockBooster(entry.id, entry.tutorRewardAmount);
      // The flag keeps the handler from being added twice; `ClearTutor` resets it and removes the
      // handler.
      if (!std::exchange(_isTutorOn, true)) {
        PreboosterInfo::OnBoosterButtonClickEvent->Add(this, &Match3LevelInfoPopup::ClearTutor);
      }
      return;
    }
    // A level that was passed without this popup still brings its booster and the starting amount,
    // just without a lesson.
    if (entry.unlockLevel < level) UnlockBooster(entry.id, entry.tutorRewardAmount);
  }
}

void Match3LevelInfoPopup::UnlockBooster(const std::string& key, int tutorRewardAmount) {
  BoosterData& boosters = *_contexts->playerData.boosterData().value;
  boosters.ChangeLock(key, true, 0);
  // Spending a negative amount adds to the stock: a reward of 3 is booked as -3 spent.
  boosters.SpentBooster(key, -tutorRewardAmount);
  // Comes after both changes, so that the save covers the unlocking and the amount together.
  _contexts->playerData.CreateEntity().AddSaveData(DataTypes::Resources);
}

// Opens the message and the arrows for one slot. Each is optional: where a popup isn't available,
// its part is left out and the other still works.
void Match3LevelInfoPopup::StartPreboosterTutor(const PreboosterInfo& slot) {
  for (const std::string_view name : {kMessagePopup, kArrowsPopup}) {
    if (!_contexts->HasPopup(name)) continue;
    GameUIEntity& popup = _contexts->FindOrCreatePopup(name);
    popup.SetOpen(true);
    // `ClearTutor` ends a lesson by setting this flag. If it were still set, `ClosePopupSystem`
    // would close the popup as soon as it had opened.
    popup.SetClose(false);
    // Keeps the shadow under the level window instead of moving it up to the tutorial's popups.
    popup.SetNoShadow(true);
  }
  if (const Ref<TutorialHelpMessagePopup> message =
          _contexts->HasPopup(kMessagePopup) ? _contexts->GetPopup<TutorialHelpMessagePopup>() : nullptr) {
    message->SetText(slot.tutorTextLocalizationKey);
    message->SetCharacter(_contexts->SpriteManager().ById(ZivaverTutorImgId));
    message->PlaceAt(TutorHelpPosition::TopLeftCorner);
  }
  if (const Ref<TutorialArrows> arrows =
          _contexts->HasPopup(kArrowsPopup) ? _contexts->GetPopup<TutorialArrows>() : nullptr) {
    // The slot's id picks the arrows that point at it.
    arrows->ShowTutorialStep(slot.TutorInstanceId);
  }
  Log::MessageFormat("Start spawn tutorial arrows: {0}", slot.TutorInstanceId);
}

// Blocks or frees the buttons around one slot. To free them, pass no slot, since a slot given
// together with false would be the one left disabled.
void Match3LevelInfoPopup::BlockButtons(bool state, const PreboosterInfo* slot) {
  PlayButton->Button->SetEnabled(!state);
  for (const Ref<PreboosterInfo>& each : PresessionBoosters) {
    // With `state` true the taught slot gets true and the others false. With false and no slot
    // nothing matches, so all of them get true.
    each->actionButton->SetEnabled(&*each == slot ? state : !state);
  }
  _contexts->gameUI.LockAllButtons(state);
  for (const Ref<BlockAdButton>& guard : {_blockAdButtonReward, _blockAdButtonOneMore}) {
    // A guard without an active button has nothing to switch.
    if (UiButton* button = guard->GetActiveButton()) button->SetEnabled(!state);
  }
}

// Ends the lesson, either from the click event or from `OnCloseAction`. It undoes what
// `CheckForTutor` set up, apart from the unlocking, which stays.
void Match3LevelInfoPopup::ClearTutor() {
  for (const std::string_view name : {kMessagePopup, kArrowsPopup}) {
    // This is only a request; `ClosePopupSystem` does the closing.
    if (_contexts->HasPopup(name)) _contexts->FindOrCreatePopup(name).SetClose(true);
  }
  BlockButtons(false, nullptr);
  _isTutorOn = false;
  PreboosterInfo::OnBoosterButtonClickEvent->Remove(this, &Match3LevelInfoPopup::ClearTutor);
}

void Match3LevelInfoPopup::OnStartButtonClick(BaseButton& button) {
  if (!button.IsAllowClick()) return;
  PlayerDataContext& player = _contexts->playerData;
  // Without lives the click leads to the popup for more of them, and nothing is loaded or
  // reported.
  if (player.lives().value <= 0) {
    _contexts->FindOrCreatePopup(kLivesPopup).SetOpen(true);
    return;
  }
  FirebaseManager* analytics = Analytics();
  // An end time equal to the present moment counts as over. The result is used for the report
  // alone and doesn't decide whether the level starts.
  const bool endlessLives =
      player.hasInfiniteLivesCooldown() && player.infiniteLivesCooldown().etaTime > ServerTime::SharedInstance()->Now();
  if (analytics && endlessLives) analytics->SpendVirtualCurrencyRecommended(RewardType::HeartInf, "match3_use", -1);

  // Inside the puzzle its scene is simply loaded again, and the steps for a start from the town
  // are skipped.
  if (isMatch3()) {
    _contexts->shared.loading().value->Load(SceneNames::Match3, true);
    if (analytics) {
      analytics->Match3LevelInfoStart(static_cast<int>(PreBoosterBuySource::Match3Restart));
      analytics->PreBoosterSource = PreBoosterBuySource::Match3Restart;
    }
    return;
  }
  if (analytics) analytics->Match3LoadingStep(Match3LoadingParametrs::OnPlayClickFromPopup);
  _contexts->StartMatch3();
  if (analytics) analytics->Match3LoadingStep(Match3LoadingParametrs::StartLoading);
}

// Common path of the three video buttons. Analytics and ads may each be absent, and the rest still
// runs.
void Match3LevelInfoPopup::StartVideo(ADType type, const char* placement, VideoType video) {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  if (FirebaseManager* analytics = Analytics()) analytics->ADShow(type);
  PluginsContext& plugins = _contexts->plugins;
  if (plugins.hasIronSourceAds()) plugins.ironSourceAds().value->ShowRewardedVideo(placement);
  const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity();
  // Replaces the kind left by an earlier video. This class keeps no note of its own about which
  // button was pressed.
  if (ads) ads->ReplaceVideoType(video);
}

void Match3LevelInfoPopup::OnWatchAdClick() {
  StartVideo(ADType::get_free_booster, "Restart_screen", VideoType::GetBooster);
}

void Match3LevelInfoPopup::OnWatchAdClickReward() {
  StartVideo(ADType::level_advance, "Win_screen", VideoType::AdvancePerLevel);
}

void Match3LevelInfoPopup::OnWatchAdClickOneMore() {
  StartVideo(ADType::one_more_move, "Win_screen", VideoType::OneMoreMove);
}

// `DoEnable` calls this again at each showing while the video counts as watched, so running it
// twice has to be harmless.
void Match3LevelInfoPopup::X2Rewarded() {
  _x2Place->SetActive(true);
  DisableX2Btn();
}

void Match3LevelInfoPopup::SetOneMoreMove() {
  _oneMorePlace->SetActive(true);
  DisableOneMore();
}

void Match3LevelInfoPopup::DisableX2Btn() { TurnOff(*_blockAdButtonReward, *WatchAdButtonDouble); }

void Match3LevelInfoPopup::DisableOneMore() { TurnOff(*_blockAdButtonOneMore, *WatchAdButtonOneMore); }

void Match3LevelInfoPopup::DisableWatchBtn() { TurnOff(*_blockAdButton, *WatchAdButton); }

// Lends the booster beside the player's stock, which isn't changed. A `Glove` reward with a count
// of 1 becomes a visible `GLOVE_BOOSTER` entry with amount 1. Rewards of other kinds are ignored,
// and a new loan replaces the one before it.
void Match3LevelInfoPopup::GetReward(const Reward& reward) {
  const std::string_view id = BoosterOfReward(reward.type);
  if (id.empty()) return;
  _contexts->playerData.boosterData().value->TemporaryBooster = std::make_shared<BoosterInfo>(
      BoosterInfo{.Id = std::string(id), .Amount = reward.count, .State = BoosterState::Visible});
}

void Match3LevelInfoPopup::OnCloseAction() {
  BasePopup::OnCloseAction();
  // Closed by other means than the taught slot, the tutorial would leave every button of the town blocked.
  if (_isTutorOn) ClearTutor();
  if (_contexts->gameUI.hasPlayMatch3Button()) {
    // The component can be there while its reference is empty, so both are checked.
    if (const Ref<GameUIEntity>& button = _contexts->gameUI.playMatch3Button().value) button->SetOpen(false);
  }
  // Called last, when the tutorial is cleared and the buttons are free again. It isn't forgotten
  // afterwards, so it runs at every closing until it is replaced.
  if (_closeCallback) _closeCallback();
}

}  // namespace ember
