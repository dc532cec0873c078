/// The popup of a levels-passing event: a track with a chest at each step, a bar that fills up to the levels won, an
/// arrow above the next chest, and the rewards of that chest with the number of levels still to win.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "events/popups/event_popup_base.h"

namespace ember {

class ClipPlayer;
class LevelsPassingRewardElement;
struct MiniEventData;
class RewardElement;
class UiSlider;

class LevelsPassingEventPopup final : public EventPopupBase {
 public:
  /// One for each step, in order.
  std::vector<TemplateRef<LevelsPassingRewardElement>> statesPrefabs;
  Ref<UiSlider> progressBar;
  /// Holds the step markers; its width is the track's length, and its left edge the track's start.
  Ref<Node> stateGroup;
  /// Shows the next reward; its node carries a canvas group, and its clip "show".
  Ref<ClipPlayer> popupAnimation;
  Ref<UiText> popupText;
  /// Holds the rewards of the next step.
  Ref<Node> popupGroup;
  /// Of the "GUI" category; "{0}" stands for the levels still to win.
  std::string playLevelTextLocalization;
  TemplateRef<RewardElement> rewardPrefab;
  float delayPopup = 0.5f;
  /// Points at the next step.
  Ref<Node> arrowTransform;

  /// Closes the popup and goes on to the next level.
  void OnStartMatchThree() { PlayNextLevel(); }

  /// Also lists the action "OnStartMatchThree".
  void Describe(Fields& fields) override;

 protected:
  void DoEnable() override;
  void OnOpenAction() override;

 private:
  static constexpr float kBarSeconds = 0.35f;
  static constexpr float kArrowSeconds = 0.01f;
  static constexpr const char* kShowClip = "show";
  /// The rewards of a step beyond these are left out of the view, and still paid.
  static constexpr std::size_t kMostRewardsShown = 4;

  void BuildTrack(const MiniEventData& data);
  void PointArrowAt(int grade);
  void ShowNextReward();
  /// The share of the track that the levels won cover.
  static float Progress(const MiniEventData& data);

  std::vector<Ref<LevelsPassingRewardElement>> _markers;
};

}  // namespace ember
