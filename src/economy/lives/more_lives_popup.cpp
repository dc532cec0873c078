/*
 * Runs the popup that shows the player's lives and offers ways to get more: buying them with
 * coins, or asking, accepting and sending among friends. Opening it picks the normal or the
 * endless layout, looks up the groups of friends, binds the buttons and requests fresh friend
 * data; closing it unbinds the buttons. While it is open, the two countdown systems find it
 * through Of() and push their times and the endless mode into it. The lives and coins themselves
 * stay in the shared contexts, so the labels must be refreshed after a change.
 */
#include "economy/lives/more_lives_popup.h"

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "economy/reward_type.h"
#include "economy/shop/shop.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "social/ads/block_ad_button.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "social/friends/ask_facebook_lives.h"
#include "social/network/facebook_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/popups/small_popups.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

using Friends = SocialMatcher;

constexpr Rgba kAvailable{1, 1, 1, 1};

// Overwrites the colour of the images and texts it finds below the node; earlier colours are not
// remembered.
void Tint(Node& node, Rgba color) {
  for (UiImage* image : node.GetAllInChildren<UiImage>(Among::All)) image->color = color;
  for (UiText* text : node.GetAllInChildren<UiText>(Among::All)) text->color = color;
}

}  // namespace

Ref<MoreLivesPopup> MoreLivesPopup::Of(Contexts& contexts) {
  const GameUIContext& ui = contexts.gameUI;
  // Checked before FindOrCreatePopup(), which could otherwise create the popup. The countdowns
  // call this as they tick and must not bring up a popup that nobody opened.
  if (!contexts.HasPopup(kName) || !ui.hasUICanvas() || !ui.uICanvas().value) return nullptr;
  const GameUIEntity& entity = contexts.FindOrCreatePopup(kName);
  return entity.hasInstance() ? entity.instance().value.As<MoreLivesPopup>() : nullptr;
}

// Ties each field name to its member, after those of the base class. The names are strings, so
// renaming a member does not rename its field.
void MoreLivesPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_countersPanel", _countersPanel);
  fields("MoreLivesSetup", MoreLivesSetup);
  fields("EndlessLivesSetup", EndlessLivesSetup);
  fields("TimeLeft", TimeLeft);
  fields("EndlessTimeLeft", EndlessTimeLeft);
  fields("LivesCounter", LivesCounter);
  fields("nextLiveText", nextLiveText);
  fields("LifeCountLabel", LifeCountLabel);
  fields("CoinsCountLabel", CoinsCountLabel);
  fields("WatchButton", WatchButton);
  fields("AskFriendButton", AskFriendButton);
  fields("SendLIvesButton", SendLIvesButton);
  fields("SendLivesEndlessButton", SendLivesEndlessButton);
  fields("AcceptLivesButton", AcceptLivesButton);
  fields("BuyButton", BuyButton);
  fields("LivePrice", LivePrice);
  fields("BlockAdBtn", BlockAdBtn);
  fields("disableColor", disableColor);
}

int MoreLivesPopup::Price() const { return _contexts->assets.resourceRoot().value->GameConfig->BuyFiveLivesGold(); }

// The label is written once here, while a purchase reads the price from the config again.
void MoreLivesPopup::DoAwake() { LivePrice->text = fmt::format("{}", Price()); }

void MoreLivesPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  const PlayerDataContext& player = _contexts->playerData;
  // A boost counts until its countdown has put it away.
  SetEndlessMode(!player.hasInfiniteLivesCooldown() ||
                 player.infiniteLivesCooldown().etaTime != InfiniteCooldown::DataConst);

  SocialContext& social = _contexts->social;
  _friendsToAsk = &social.Group(
      Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar()).NoneOf(Friends::CooldownSent()));
  // Friends who sent a heart and are not on the ask cooldown. UpdateAcceptBtnInfo() reads this
  // group as well as the endless flag, so both must be set before it is called.
  _friendsWhoSent = &social.Group(
      Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar(), Friends::SentHeartId())
          .NoneOf(Friends::CooldownAsk()));
  UpdateAcceptBtnInfo();
  BindClicks();
  RequestFriends();

  WatchButton->GetNode().SetActive(false);
  UpdatePopupInfo();
  if (FirebaseManager* analytics = Analytics()) analytics->LivesOpen(LivesOpenSource::Main);
}

void MoreLivesPopup::OnCloseAction() {
  BasePopup::OnCloseAction();
  // From here on a click no longer reaches this popup, until the next opening binds the buttons
  // again.
  UnbindClicks();
}

void MoreLivesPopup::BindClicks() {
  // Clears earlier handlers first, so that opening the popup again cannot make one click act
  // twice, which for the buy button would mean two purchases.
  UnbindClicks();
  BuyButton->Clicked.Add(&_clicks, [this] { OnBuyButtonClick(); });
  AskFriendButton->Clicked.Add(&_clicks, [this] { OnAskFriendClick(); });
  SendLIvesButton->Clicked.Add(&_clicks, [this] { OnSendLivesClick(); });
  SendLivesEndlessButton->Clicked.Add(&_clicks, [this] { OnSendLivesClick(); });
  AcceptLivesButton->Clicked.Add(&_clicks, [this] { OnAcceptLivesClick(); });
  WatchButton->Clicked.Add(&_clicks, [this] { OnWatchButtonClick(); });
}

void MoreLivesPopup::UnbindClicks() {
  // A button added to BindClicks() must be listed here too, or its handler would outlive the
  // closing. Buttons that are not set are skipped, and `_clicks` marks the handlers as this
  // popup's own.
  for (const Ref<BaseButton>& button :
       {BuyButton, AskFriendButton, SendLIvesButton, SendLivesEndlessButton, AcceptLivesButton, WatchButton}) {
    if (button) button->Clicked.RemoveAll(&_clicks);
  }
}

void MoreLivesPopup::RequestFriends() {
  InputContext& input = _contexts->input;
  // Requests left from an earlier opening are destroyed first, so that each opening raises both
  // anew.
  if (const Ref<InputEntity> earlier = input.requestFriendsEntity()) earlier->Destroy();
  if (const Ref<InputEntity> earlier = input.requestWhoAskHeartEntity()) earlier->Destroy();
  input.SetRequestFriends(true);
  input.SetRequestWhoAskHeart(true);
}

int MoreLivesPopup::Lives() const { return _contexts->playerData.lives().value.Data(); }

// Called on opening and by the endless lives countdown while the popup is open. Exactly one of the
// two layouts is active afterwards.
void MoreLivesPopup::SetEndlessMode(bool isEndless) {
  _isEndless = isEndless;
  EndlessLivesSetup->SetActive(isEndless);
  MoreLivesSetup->SetActive(!isEndless);
  UpdateLivesCounter();
}

void MoreLivesPopup::UpdateTimeCounter(std::string text) { TimeLeft->text = std::move(text); }

void MoreLivesPopup::UpdateEndlessTimerCounter(std::string text) { EndlessTimeLeft->text = std::move(text); }

void MoreLivesPopup::UpdateLivesCounter() {
  const bool isFull = Lives() >= kFullLives;
  // At full lives no countdown writes to this text, so it says that the maximum is reached. Below
  // that, LiveCooldownSystem supplies the time through UpdateTimeCounter().
  if (isFull) TimeLeft->text = _contexts->Localization()->GetText("lives_max");
  nextLiveText->SetActive(!isFull);
  LivesCounter->text = fmt::format("{}", Lives());
}

void MoreLivesPopup::UpdateAcceptBtnInfo() {
  // The group is unset until the popup has been opened for the first time.
  if (!_friendsWhoSent) return;
  // Accepting is offered only if some friend has sent a heart, and not during endless lives, when
  // a further life would be of no use.
  AcceptLivesButton->GetNode().SetActive(!_friendsWhoSent->IsEmpty() && !_isEndless);
}

void MoreLivesPopup::UpdatePopupInfo() {
  UpdateLivesCounter();
  const int lives = Lives();
  // Buying is offered only at zero lives: with 2 left, the button is both disabled and hidden.
  ChangeAvailability(*BuyButton, lives == 0);
  ChangeAvailability(*WatchButton, lives < kFullLives);

  BuyButton->GetNode().SetActive(lives == 0);
  SendLIvesButton->GetNode().SetActive(true);
  WatchButton->GetNode().SetActive(false);
  // The popup has no video of its own: the guard keeps the button hidden.
  BlockAdBtn->IsActiveFuncional = false;
  BlockAdBtn->ActiveButtonEnabled = false;

  // Both amounts are read afresh, so a caller that changes lives or coins has to do so before this
  // call.
  LifeCountLabel->text = fmt::format("{}", lives);
  CoinsCountLabel->text = fmt::format("{}", Contexts::Coins());
}

// Changes the look and the response to clicks together, so that a greyed button does not react.
void MoreLivesPopup::ChangeAvailability(BaseButton& button, bool available) const {
  const Rgba color = available ? kAvailable : disableColor;
  Tint(button.GetNode(), color);
  if (button.Button) button.Button->interactable = available;
}

void MoreLivesPopup::OnBuyButtonClick() {
  const int price = Price();
  // Too few coins lead to the shop and nothing is bought; exactly the price is enough.
  if (Contexts::Coins() < price) {
    _contexts->FindOrCreatePopup<Shop>().SetOpen(true);
    return;
  }
  PlayerDataContext& player = _contexts->playerData;
  // Sets the lives to full rather than adding to them, which comes to the same at zero lives, the
  // only case in which the button shows. The change also makes LiveCooldownSystem react, which
  // ends its countdown once the lives reach the maximum.
  player.ReplaceLives(kFullLives);
  FirebaseManager* analytics = Analytics();
  if (analytics) analytics->EarnVirtualCurrencyRecommended(RewardType::Heart, "purchased_for_coins", kFullLives);
  Contexts::SetCoins(Contexts::Coins() - price);
  if (analytics) analytics->SpendVirtualCurrencyRecommended(RewardType::Coin, "buy_all_lives", price);
  // Comes after both the lives and the coins have changed, so that the labels and the buy button
  // show the result.
  UpdatePopupInfo();
  if (analytics) analytics->LivesActionEvent(LivesAction::buy_5hearts);

  // The level that waited for lives starts again.
  if (isMatch3()) _contexts->shared.loading().value->Load(SceneNames::Match3, true);
}

void MoreLivesPopup::OnAskFriendClick() { OpenFriends(FacebookMessageType::AskLives); }

void MoreLivesPopup::OnAcceptLivesClick() {
  // With full lives a warning takes the place of the friends' list, so no gift is spent on a
  // player who cannot use it.
  if (Lives() >= kFullLives) {
    if (const Ref<WarningPopup> warning = _contexts->GetPopup<WarningPopup>()) {
      warning->SetTextAndShow(_contexts->Localization()->GetText("MaxLivesWarningKey", "GUI"));
    }
    return;
  }
  OpenFriends(FacebookMessageType::AcceptLives);
}

void MoreLivesPopup::OnSendLivesClick() {
  PluginsContext& plugins = _contexts->plugins;
  if (!plugins.hasFacebook() || !plugins.facebook().value) return;
  FacebookManager& network = *plugins.facebook().value;
  // Without a login this click only starts one and does not open the list of friends.
  if (!network.IsLoggedIn()) return network.LogIn("MoreLivesPopup");
  OpenFriends(FacebookMessageType::SendLives);
}

// The three friend actions share one popup; the type tells it which of them to offer.
void MoreLivesPopup::OpenFriends(FacebookMessageType type) {
  if (const Ref<AskFacebookLives> friends = _contexts->GetPopup<AskFacebookLives>()) friends->SetType(type);
}

// Adds no life itself: it starts the video and marks the ads entity with the kind of reward,
// VideoType::Life.
void MoreLivesPopup::OnWatchButtonClick() {
  PluginsContext& plugins = _contexts->plugins;
  if (plugins.hasIronSourceAds()) plugins.ironSourceAds().value->ShowRewardedVideo(kVideoPlacement);
  if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->ReplaceVideoType(VideoType::Life);
}

}  // namespace ember
