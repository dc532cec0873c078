/// The popup about lives: how many there are, when the next comes back (or that they are full), how long endless lives
/// last while they run, and five lives for coins at none left. Friends can be asked for lives, sent some, and the lives
/// that they sent accepted. The lives button of the display and the play button at no life open it.
///
/// The countdowns of lives and of endless lives write into it while its view exists; it fills itself when it opens.
/// It counts lives as full at five, also where premium allows more.
#pragma once

#include "engine/core/math.h"
#include "social/facebook_message_type.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class BlockAdButton;
class SocialEntity;
class UiText;
template <class E>
class EntityGroup;

class MoreLivesPopup final : public BasePopup {
 public:
  /// What the popup takes for full.
  static constexpr int kFullLives = 5;
  static constexpr const char* kName = "MoreLivesPopup";
  /// Where the video of a life is shown from.
  static constexpr const char* kVideoPlacement = "MoreLives_World";

  /// The view, built if the popup is listed and not yet built; none where there is no such popup or no place for it.
  static Ref<MoreLivesPopup> Of(Contexts& contexts);

  Ref<Node> _countersPanel;
  Ref<Node> MoreLivesSetup;
  Ref<Node> EndlessLivesSetup;
  Ref<UiText> TimeLeft;
  Ref<UiText> EndlessTimeLeft;
  Ref<UiText> LivesCounter;
  Ref<Node> nextLiveText;
  Ref<UiText> LifeCountLabel;
  Ref<UiText> CoinsCountLabel;
  Ref<BaseButton> WatchButton;
  Ref<BaseButton> AskFriendButton;
  Ref<BaseButton> SendLIvesButton;
  Ref<BaseButton> SendLivesEndlessButton;
  Ref<BaseButton> AcceptLivesButton;
  Ref<BaseButton> BuyButton;
  Ref<UiText> LivePrice;
  Ref<BlockAdButton> BlockAdBtn;
  Rgba disableColor{0.55f, 0.55f, 0.55f, 1};

  void SetEndlessMode(bool isEndless);
  void UpdateTimeCounter(std::string text);
  void UpdateEndlessTimerCounter(std::string text);
  void UpdateLivesCounter();
  void UpdateAcceptBtnInfo();
  void UpdatePopupInfo();
  void ChangeAvailability(BaseButton& button, bool available) const;

  void OnBuyButtonClick();
  void OnAskFriendClick();
  void OnAcceptLivesClick();
  void OnSendLivesClick();
  /// A video for one life. The layout keeps its button hidden.
  void OnWatchButtonClick();

  bool IsEndless() const { return _isEndless; }

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
  void OnCloseAction() override;

  int Lives() const;
  /// Of five lives, in coins.
  int Price() const;
  void BindClicks();
  void UnbindClicks();
  void RequestFriends();
  void OpenFriends(FacebookMessageType type);

  EntityGroup<SocialEntity>* _friendsToAsk = nullptr;
  EntityGroup<SocialEntity>* _friendsWhoSent = nullptr;
  bool _isEndless = false;
  Lifetime _clicks;
};

}  // namespace ember
