/// The newspaper: the popup in which the player sees the day's tasks as rows, pays for them with stars and follows the
/// day's progress towards its gift. It also decides, each time it opens, whether the video quest is offered.
///
/// Its rows are its children and hold interface entities, so the view is never killed: it rests inactive between
/// showings. While it is open it holds one input blocker of its own.
#pragma once

#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "ui/popups/base_popup.h"

namespace ember {

class QuestTaskView;
class StateAnimator;
class TabButton;
class TabDescription;
class UiButton;
class UiImage;
class UiScrollView;
class UiSlider;
class UiText;

class QuestWindow final : public BasePopup {
 public:
  QuestWindow() { _isNeedKill = false; }

  TemplateRef<QuestTaskView> QuestTaskViewPrefab;
  Ref<UiSlider> slider;
  Ref<UiButton> rewardButton;
  Ref<Node> rewardText;
  Ref<TabButton> QuestTabButton;
  Ref<TabButton> PhotosTabButton;
  Ref<TabButton> AlbumTabButton;
  Rgba tabSelectedFontColor{1, 1, 1, 1};
  /// The rows' parent; the window itself when the template names none.
  Ref<Node> QuestTaskViewRoot;
  Ref<Node> GameOverText;
  std::vector<Ref<TabDescription>> Tabs;
  Ref<UiText> dayNum;
  Ref<Node> glowImage;
  /// The gift, which sways while the day's reward waits, and stands still at the first moment of its sway otherwise.
  Ref<StateAnimator> giftIcon;
  Ref<UiImage> artImage;
  Ref<UiScrollView> ScrollRect;

  /// Shows tab `index`; ignored while the window or all buttons are blocked.
  void ChangeTab(int index);
  /// For the stars' flight, which must not be interrupted.
  void TabButtonsActive(bool active);
  /// Moves the day's progress to `value` over `time` seconds, and stills the gift.
  void ForceChangeProgressBar(float value, float time);

  /// A new row for a task, under the rows' parent.
  QuestTaskView& CreateRow();
  int CurrentTab() const { return _currentTab; }
  bool IsGiftAnimating() const;

  void Describe(Fields& fields) override;

 protected:
  std::string_view openSoundName() const override;
  std::string_view closeSoundName() const override;

  void OnValidate() override;
  void DoAwake() override;
  void DoEnable() override;
  void OnOpenAction() override;
  void OnCloseAction() override;

 private:
  void KillAnimations();
  void DecideAdsQuest();
  void ScrollToTop();
  void ShowChapterProgress();
  void ShowDayAndArt();
  void ShowEndOfContent();
  void AnimateGift(bool isAnimate);

  int _currentTab = 0;
  TweenSequence _sequence;
};

}  // namespace ember
