/// The chest of a levels-passing step that has been reached: it opens, the step's rewards fly out of it one after the
/// other, and its button takes them. The event's behaviour opens it; one press pays the one step shown.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/widgets/canvas.h"
#include "events/popups/event_popup_base.h"

namespace ember {

class CanvasGroup;
class CutoutFigure;
class RewardElement;

class LevelsPassingEventRewardPopup final : public EventPopupBase {
 public:
  /// The chest, with a skin "chest1", "chest2" and so on for each step.
  Ref<CutoutFigure> skeletonGraphic;
  /// The chest's clip that opens it.
  std::string animationName;
  TemplateRef<RewardElement> rewardPrefab;
  Ref<Node> rootRewardObject;
  /// Where the rewards fly from.
  Ref<Node> rootStartFlyObject;
  float flyTime = 0.5f;
  float flyDelayBetweenElements = 0.15f;
  /// The take button, which fades in with the rewards.
  Ref<CanvasGroup> button;
  float lastPlaneDistance = 100;
  CanvasMode lastRenderMode = CanvasMode::Overlay;

  /// Pays the step shown, once, and closes.
  void OnGiveReward();

  /// Also lists the action "OnGiveReward".
  void Describe(Fields& fields) override;

 protected:
  void DoEnable() override;
  void OnDisableAction() override;
  void OnOpenAction() override;

 private:
  static constexpr const char* kSkinFormat = "chest{}";
  /// The rewards of a step beyond these are left out of the view, and still paid.
  static constexpr std::size_t kMostRewardsShown = 4;

  void OnChestOpened(const std::string& clip);
  void ShowRewards();
  void FlyRewards();
  Canvas* ParentCanvas() const;

  bool _isTaken = false;
};

}  // namespace ember
