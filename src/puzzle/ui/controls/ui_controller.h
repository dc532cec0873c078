/// Keeps the puzzle screen's coin panel and its character figure in step with the popups: while a popup that hides
/// the display is open, the coins show and the figure steps in front; the shop, counted or not, hides the coins while
/// it is open, as it has its own.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class BasePopup;
class CanvasGroup;
class LevelRule;
class Popup;

class UIController final : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kFrontZ = -5;
  static constexpr float kDefaultZ = 10;
  static constexpr float kWinScale = 4.85f;
  static constexpr float kWinScaleSeconds = 0.4f;

  Ref<CanvasGroup> _goldPanel;
  Ref<Node> _characterTransform;
  bool isCharacterInFront = false;
  int openedPopups = 0;

  void GoldPanelFading(bool state, bool instant);
  void UpdateUI();
  void LevelCompleteHandler(LevelRule& rule);

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnDestroy() override;

  void BasePopupOpened(BasePopup& popup);
  void BasePopupClosed(BasePopup& popup);
  void PopupOpened(Popup& popup);
  void PopupClosed(Popup& popup);
  static bool IsShop(const BasePopup& popup);
  void Opened(bool isShop);
  void ShopOpened();
  void Closed();
  void SetCharacterInFront(bool inFront);
};

}  // namespace ember
