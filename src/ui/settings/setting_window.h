/// The settings: sound, language, the player's name, the social network and support.
#pragma once

#include <array>

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class LocalizedText;
class UiImage;
class UiToggle;

class SettingWindow final : public BasePopup {
 public:
  /// For the social network's manager, as a login goes on.
  void UpdateButtons(bool isLoggedIn);
  void BlockFBButtonInput(bool block);

  void ChangeMusicState(bool isOn);
  void ChangeSoundsState(bool isOn);

  void Describe(Fields& fields) override;

 private:
  using Handler = std::pair<BaseButton*, void (SettingWindow::*)()>;

  void DoAwake() override { ShowPreferences(); }
  void OnOpenAction() override;
  void OnEnable() override;
  void OnDisable() override;

  std::array<Handler, 6> Handlers() const;
  void ShowPreferences();

  void ChangeName();
  void ChangeLanguage();
  void RateUs();
  void OpenDevInfo();
  void OpenProblemsWindow();

  /// Makes sure that the server answers, and then logs in or out.
  void FacebookConnect();
  void ConnectFB();
  void FailConnectDialog();

  Ref<BaseButton> _changeName;
  Ref<BaseButton> _language;
  Ref<BaseButton> _rateUs;
  Ref<BaseButton> _facebook;
  Ref<BaseButton> _information;
  Ref<BaseButton> _support;
  Ref<UiImage> _languageImage;
  Ref<Node> _musicOffImage;
  Ref<Node> _soundsOffImage;
  Ref<UiToggle> _musicToggle;
  Ref<UiToggle> _soundsToggle;
  Ref<LocalizedText> _connectText;
  Ref<Node> _giftImage;
  Ref<UiImage> _FBBtnImage;
  Ref<UiImage> _giftBtnImage;
  bool _blockFbButtonINput = false;
  bool _fbRequestPing = false;
};

}  // namespace ember
