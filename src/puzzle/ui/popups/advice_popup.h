/// After repeated losses, suggests one of the pre-level boosters that the player has unlocked. Either button asks for
/// the level again; taking the advice has the pre-level popup choose that booster.
#pragma once

#include <memory>

#include "puzzle/ui/popups/popup.h"

namespace ember {

class LocalizationWrapper;
class UiButton;
class UiImage;
struct BoosterInfo;

class AdvicePopup final : public Popup {
 public:
  /// The pre-level boosters that can be advised, in order.
  static constexpr const char* kAdvisedBoosters[] = {"CrossWithBombPresessionBooster", "RiddlePresessionBooster",
                                                     "TwoAirplanesPresessionBooster"};

  Ref<LocalizationWrapper> Localization;
  Ref<UiImage> _boosterImage;
  Ref<UiText> _description;
  Ref<UiButton> _button;
  Ref<UiButton> _closeButton;

  /// Picks one unlocked booster with the seeded generator and shows it; false when none is unlocked.
  bool GenerateBoosterAdvice();
  void OnButtonClick();
  void OnCloseClick();

  /// Lists the actions "OnButtonClick" and "OnCloseClick".
  void Describe(Fields& fields) override;

 protected:
  void OnHide() override;

 private:
  void OnEnable() override;
  void SetButtonsEnabled(bool enabled);

  std::shared_ptr<BoosterInfo> _randomedInfo;
};

}  // namespace ember
