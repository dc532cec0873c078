/// The small buttons of the town's and the puzzle's heads-up displays.
#pragma once

#include <vector>

#include "ui/buttons/popup_button.h"

namespace ember {

class QuestWindow;
class TopPanel;
class UiText;

/// Opens the lives popup; like every other button of the display, it gives way to a lesson that blocks the buttons.
class LiveButton final : public BaseButton {
 public:
  Ref<UiText> LifeCountLabel;
  Ref<UiText> TimerLabel;
  Ref<Node> EndlessSign;

  void Describe(Fields& fields) override;

 protected:
  void ClickAction() override;
};

class CoinsButton final : public NamedPopupButton {
 public:
  CoinsButton() : NamedPopupButton("BuyCoinsPopup") {}

  Ref<UiText> CoinsLabel;

  void Describe(Fields& fields) override;
};

/// Shows the coins during a level, where the town's systems sleep.
class CoinsButtonMatch3 final : public Behaviour {
 public:
  Ref<UiText> CoinsLabel;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override { ShowCoins(); }
  void ShowCoins();
};

class StarsButton final : public BaseButton {
 public:
  Ref<UiText> StarsLabel;
  Ref<TopPanel> topPanel;

  void Describe(Fields& fields) override;

 private:
  void ClickAction() override;
};

/// Opens the quest window. Its badge shows while there is a task that the player has not seen.
class NewspaperButton final : public NamedPopupButton {
 public:
  NewspaperButton() : NamedPopupButton("QuestWindow") {}

  Ref<Node> NotificationRoot;

  void Describe(Fields& fields) override;

 private:
  void OnAfterInjection() override;
  void ClickAction() override;
};

/// A header of the quest window; it shows the tab of its index.
class TabButton final : public BaseButton {
 public:
  Ref<Node> NotificationIcon;
  int TabIndex = 0;
  std::vector<Ref<TabButton>> allTabButtons;
  Ref<QuestWindow> questWindow;

  void Describe(Fields& fields) override;

 private:
  void ClickAction() override;
};

class TabDescription final : public Behaviour {
 public:
  Ref<Node> HeaderTitle;
  Ref<Node> Body;

  void Describe(Fields& fields) override;
};

class SettingsButton final : public NamedPopupButton {
 public:
  SettingsButton() : NamedPopupButton("SettingWindow") {}

  Ref<Node> NotificationIconRoot;
  Ref<UiText> NotificationLabel;

  void Describe(Fields& fields) override;
};

class ContinueButton final : public NamedPopupButton {
 public:
  ContinueButton() : NamedPopupButton("CongratulationsWindow") {}

 private:
  void ClickAction() override { OnClick(false); }
};

}  // namespace ember
