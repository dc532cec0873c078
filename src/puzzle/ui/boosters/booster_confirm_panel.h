/// The overlay of an armed booster: its picture, what it does and how to use it, while the board waits for the target.
/// It hides itself once the booster stops waiting, whether a target was chosen or the use was cancelled.
#pragma once

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class BoosterButton;
class BoosterPanel;
class Canvas;
class LocalizationWrapper;
class UiImage;
class UiText;

class BoosterConfirmPanel final : public Match3Root {
 public:
  /// The usage text pulses between these sizes: up over `_scaleTextTime`, back in half that.
  static constexpr Vec3 _defaultScale{1, 1, 1};
  static constexpr Vec3 _newTextScale{1.2f, 1.2f, 1.2f};
  static constexpr float _scaleTextTime = 1.5f;

  Ref<LocalizationWrapper> Localization;
  Ref<Canvas> targetsCanvas;
  Ref<Canvas> boosterBarCanvas;
  Ref<ember::BoosterPanel> boosterPanel;
  Ref<Node> pauseButton;
  Ref<UiImage> boosterIcon;
  Ref<UiText> boosterInfoText;
  /// The instruction to tap the board, for boosters used by a simple tap.
  Ref<Node> usageInfoText;
  Ref<Node> closeButton;

  /// Fills the overlay for the button's booster and swaps the bar for the cancel panel.
  void GrabBoosterInfo(BoosterButton& button, bool tutorMode);
  void Hide();

  void Describe(Fields& fields) override;

 protected:
  void OnAdditionalValidate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tween usageTextScaleSequence;
};

}  // namespace ember
