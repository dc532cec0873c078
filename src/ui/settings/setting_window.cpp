/*
 * Ties six buttons to their handlers while the window is enabled, and brings the switches, the
 * flag and the connect button up to date on each opening. The sound settings live in
 * `MusicPlayer`; the window changes them there and reads them back. The social network takes
 * several steps: the session is checked, the server is pinged, and only its reply leads to a login
 * or logout. Two flags turn further clicks away in the meantime.
 */
#include "ui/settings/setting_window.h"

#include "debug/town/dev_info_popup.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "engine/widgets/ui_image.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/server_requests.h"
#include "social/analytics/firebase_manager.h"
#include "social/network/facebook_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/popups/message_box_popup.h"
#include "ui/settings/input_name_popup.h"
#include "ui/settings/language_swich_popup.h"
#include "ui/settings/problems_popup.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr int kPingSeconds = 5;

void SwitchSound(SoundGroup group, bool isOn) {
  MusicPlayer::SetOn(group, isOn);
  // Asked for after the change, so that `Play` already meets the new state.
  MusicPlayer::Play("Switch");
}

}  // namespace

void SettingWindow::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_changeName", _changeName);
  fields("_language", _language);
  fields("_rateUs", _rateUs);
  fields("_facebook", _facebook);
  fields("_information", _information);
  fields("_support", _support);
  fields("_languageImage", _languageImage);
  fields("_musicOffImage", _musicOffImage);
  fields("_soundsOffImage", _soundsOffImage);
  fields("_musicToggle", _musicToggle);
  fields("_soundsToggle", _soundsToggle);
  fields("_connectText", _connectText);
  fields("_giftImage", _giftImage);
  fields("_FBBtnImage", _FBBtnImage);
  fields("_giftBtnImage", _giftBtnImage);
  fields.Action("ChangeMusicState", this, &SettingWindow::ChangeMusicState);
  fields.Action("ChangeSoundsState", this, &SettingWindow::ChangeSoundsState);
}

// One table serves `OnEnable` and `OnDisable`, so whatever is added is also removed. A new button
// needs an entry here and a larger array size.
std::array<SettingWindow::Handler, 6> SettingWindow::Handlers() const {
  return {{{&*_changeName, &SettingWindow::ChangeName},
           {&*_language, &SettingWindow::ChangeLanguage},
           {&*_rateUs, &SettingWindow::RateUs},
           {&*_facebook, &SettingWindow::FacebookConnect},
           {&*_information, &SettingWindow::OpenDevInfo},
           {&*_support, &SettingWindow::OpenProblemsWindow}}};
}

void SettingWindow::OnEnable() {
  for (const auto& [button, handler] : Handlers()) button->Clicked.Add(this, handler);
}

void SettingWindow::OnDisable() {
  // Without this, the next `OnEnable` would add every handler a second time.
  for (const auto& [button, handler] : Handlers()) button->Clicked.Remove(this, handler);
}

void SettingWindow::OnOpenAction() {
  BasePopup::OnOpenAction();
  // The puzzle has switches of its own.
  ShowPreferences();
  const NetworkTcpManager* session = NetworkTcpManager::sharedInstance->Get();
  // There may be no session at all, and the button is then hidden, as it is when the session is
  // neither authorized nor waiting for a return.
  _facebook->GetNode().SetActive(session && (session->IsAuthorized() || session->IsWaitingForReturn()));
  UpdateButtons(FacebookManager::IsAnyoneLoggedIn(_contexts->plugins));
}

void SettingWindow::ShowPreferences() {
  _languageImage->sprite = LanguageSwichPopup::CurrentFlag();
  _musicToggle->isOn = MusicPlayer::IsOn(SoundGroup::Music);
  _soundsToggle->isOn = MusicPlayer::IsOn(SoundGroup::Effects);
  // The images that mean "off" are worked out from the toggles, so the toggles have to be set
  // first.
  _musicOffImage->SetActive(!_musicToggle->isOn);
  _soundsOffImage->SetActive(!_soundsToggle->isOn);
}

void SettingWindow::ChangeMusicState(bool isOn) {
  if (FirebaseManager* analytics = Analytics()) analytics->MusicChange();
  SwitchSound(SoundGroup::Music, isOn);
  // Reads the setting back, so the toggle and its image show what `MusicPlayer` holds and not
  // merely what was asked for.
  ShowPreferences();
}

void SettingWindow::ChangeSoundsState(bool isOn) {
  if (FirebaseManager* analytics = Analytics()) analytics->SoundChange();
  SwitchSound(SoundGroup::Effects, isOn);
  ShowPreferences();
}

void SettingWindow::ChangeName() { _contexts->FindOrCreatePopup<InputNamePopup>().SetOpen(true); }

void SettingWindow::ChangeLanguage() {
  LanguageSwichPopup& popup = *_contexts->GetPopup<LanguageSwichPopup>();
  popup.Open();
  // Lends the popup this window's flag, so a choice made there repaints it here without the window
  // being opened again.
  popup.SetRefToImage(_languageImage);
}

// No store installs the game on these machines, so the link is always the general one.
void SettingWindow::RateUs() {
  CurrentPlatform().GetDevice().OpenAddress(_contexts->assets.resourceRoot().value->GameConfig->GooglePlayLink());
}

void SettingWindow::OpenDevInfo() { _contexts->FindOrCreatePopup<DevInfoPopup>().SetOpen(true); }

void SettingWindow::OpenProblemsWindow() { _contexts->FindOrCreatePopup<ProblemsPopup>().SetOpen(true); }

void SettingWindow::UpdateButtons(bool isLoggedIn) {
  // Being logged in or having `isFacebookLoginReward` set is each enough to hide the gift.
  _giftImage->SetActive(!isLoggedIn && !_contexts->playerData.isFacebookLoginReward());
  _connectText->SetKey(isLoggedIn ? "Local/start_screen_disconnect_facebook_button"
                                  : "Local/start_screen_connect_facebook_button");
}

void SettingWindow::BlockFBButtonInput(bool block) {
  _FBBtnImage->isGrey = block;
  _giftBtnImage->isGrey = block;
  // This flag is what turns clicks away, in `FacebookConnect`; the grey images only show it.
  _blockFbButtonINput = block;
}

void SettingWindow::FacebookConnect() {
  // Both flags are needed: `BlockFBButtonInput` is public, so a caller may lift the block while a
  // ping is still under way, and `_fbRequestPing` then prevents a second one.
  if (_fbRequestPing || _blockFbButtonINput) return;
  const NetworkTcpManager* session = NetworkTcpManager::sharedInstance->Get();
  if (!CurrentPlatform().GetDevice().IsNetworkReachable() || !session || !session->IsAvailableAndAuthorized()) {
    // Nothing has been blocked yet, so the player can try again straight away.
    return FailConnectDialog();
  }

  _fbRequestPing = true;
  BlockFBButtonInput(true);
  // The window may be gone by the time an answer comes, so both callbacks hold a `Ref` and test it
  // before they touch anything.
  const auto onReply = [self = Ref(this)] {
    if (!self) return;
    self->_fbRequestPing = false;
    self->ConnectFB();
  };
  const auto onError = [self = Ref(this)](const auto&...) {
    if (!self) return;
    self->_fbRequestPing = false;
    // On a reply `ConnectFB` sets the block anew, but here nothing else would lift it and the
    // button would stay dead.
    self->BlockFBButtonInput(false);
    self->FailConnectDialog();
  };
  ServerRequests::Ping(onReply, onError, kPingSeconds);
}

void SettingWindow::ConnectFB() {
  FacebookManager& network = *_contexts->plugins.facebook().value;
  // Before a login the block stays on, and a later `BlockFBButtonInput(false)` has to lift it;
  // before a logout it is lifted at once.
  BlockFBButtonInput(!network.IsLoggedIn());
  if (!network.IsLoggedIn()) return network.LogIn("Settings");
  network.LogOut();
  if (FirebaseManager* analytics = Analytics()) analytics->FBDisconnect(Contexts::Match3Level());
}

// Serves both the failed check before the ping and the failed ping, so the player sees the same
// message for either.
void SettingWindow::FailConnectDialog() {
  ServerLog::SetMessage("Fail Connect Dialog");
  const LocalizationWrapper& texts = *_contexts->Localization();
  MessageBoxPopup::ShowMessage(texts.GetText("network_problem_title", "GUI"),
                               texts.GetText("network_problem_body", "GUI"),
                               texts.GetText("network_problem_button", "GUI"), nullptr, true);
}

}  // namespace ember
