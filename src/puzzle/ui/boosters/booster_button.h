/// One button of the booster bar. A tap on an unlocked booster with stock arms it: the level's next wait runs it, and
/// the confirm panel explains how to use it meanwhile. A tap on a locked one shows the level that unlocks it; one
/// without stock opens the purchase popup. A tap while a booster runs cancels that booster.
///
/// The button's node is named like its booster's id, which is also the class of its template.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ABooster;
class BoosterBuyButton;
class BoosterConfirmPanel;
class BoosterData;
class LabelWithImageOnZero;
class LocalizationWrapper;
class UiButton;
class UiImage;
class UiText;
struct BoosterInfo;

class BoosterButton final : public Match3Root {
 public:
  /// Taps closer together than this count once.
  static constexpr float kTapDebounce = 0.3f;

  Ref<ember::SessionAssistant> SessionAssistant;
  Ref<BoosterConfirmPanel> BoosterConfirm;
  Ref<LocalizationWrapper> Localization;
  Ref<UiButton> Button;
  Ref<LabelWithImageOnZero> Amount;
  TemplateRef<ABooster> Prefab;
  float _timeOut = 0;
  /// Raised on every accepted tap of an unlocked button.
  Event<> ClickedButton;
  Ref<ember::BoosterBuyButton> BoosterBuyButton;
  Ref<Node> TutorFinger;
  Ref<Node> hint;
  Ref<UiText> hintText;
  Ref<UiImage> BoosterIcon;
  Rgba BoosterEnabledColor{1, 1, 1, 1};
  Rgba BoosterDisabledColor{0.8f, 0.8f, 0.8f, 0.9f};
  std::shared_ptr<BoosterInfo> Info;
  /// The stand-in that keeps a lifted button's place in the bar: it reads no player data and listens to nothing.
  bool IsFake = false;
  float _animTime = 1.2f;
  bool _tutorMode = false;
  std::string _unavailableTextLocalizationKey = "Prebooster_Unavailable_Text";
  int boosterUnlockLvl = 0;

  /// Reads this booster's entry of the inventory and shows it.
  void Init(const BoosterData& boosterData);
  /// Back to the normal look once a use has ended.
  void HideApplying();
  void OnClick();
  /// The booster tutorial's pointing finger on this button, until it is tapped.
  void ActivateTutorUsage();
  void HintAnimation();
  void KillAnimation();
  void ShowUnlockHint();

  /// The template's booster, to read its texts, icon and prices.
  const ABooster* Booster() const;

  void Describe(Fields& fields) override;

 protected:
  void OnAdditionalValidate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void Refresh();
  void ArmForTutorial();
  /// Hides the tutorial's message and opens the cells that the unlock step's finger shows; all of them without one.
  void OpenCellsForTutorial();
  void AnimateTutorFinger();

  Tween _pointFingerSequence;
  TweenSequence _randomBoosterAnimationSequence;
  TweenSequence _hintSequence;
  bool _listening = false;
};

}  // namespace ember
