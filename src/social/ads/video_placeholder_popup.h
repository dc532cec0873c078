/// What the desktop shows in place of a rewarded video: a screen that counts down for a few seconds. When the count
/// reaches its end the video has ended and earned its reward, and the popup closes by itself; closing it before earns
/// nothing. It tells the service that showed it each step, as a real video would.
#pragma once

#include <string>

#include "ui/popups/base_popup.h"

namespace ember {

class RewardedVideoService;
class UiSlider;
class UiText;

class VideoPlaceholderPopup final : public BasePopup {
 public:
  static constexpr int kLengthSeconds = 5;

  Ref<UiText> _countdown;
  Ref<UiSlider> _progress;

  /// Opens it for that placement. The service outlives every showing.
  void Play(RewardedVideoService& service, std::string placement);

  /// The screen that offered the video stays as it is below it.
  bool IsHidingPopupsUnder() const override { return false; }

  void Describe(Fields& fields) override;

 protected:
  void OnOpenAction() override;
  /// The count runs while the popup is shown, and goes on where it was after another popup has covered it.
  void DoEnable() override;
  void OnCloseAction() override;

 private:
  Routine CountDown();
  void ShowLeft(float seconds);
  bool IsStillShown() const;

  RewardedVideoService* _service = nullptr;
  std::string _placement;
  bool _playing = false;
  int _stepsLeft = 0;
};

}  // namespace ember
