/*
 * Fills the window's lines each time it opens, from the app's settings, the server profile and the
 * stored preferences, and hides the lines that have nothing to show.
 */
#include "debug/town/dev_info_popup.h"

#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/torvix_profile.h"

namespace ember {

void DevInfoPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_version", _version);
  fields("_humanId", _humanId);
  fields("_fbId", _fbId);
  fields("_UID", _UID);
  fields("_fbIdLine", _fbIdLine);
  fields("_humanIdLine", _humanIdLine);
}

void DevInfoPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  _version->text = "Ver: " + Engine::Current().Settings().appVersion;
  // The human id is filled in, but its line stays hidden: it is no use to a tester.
  _humanIdLine->SetActive(false);
  const TorvixProfile& profile = TorvixProfile::GetInstance();
  // Before the profile is initialized its ids are not read: the social line is hidden, and the
  // human id keeps its old text on a line that is hidden anyway.
  if (profile.IsInitialized()) {
    _humanId->text = fmt::format("HumanId: {}", profile.humanID);
    _fbId->text = "FBId: " + profile.fbID;
    _fbIdLine->SetActive(!profile.fbID.empty());
  } else {
    _fbIdLine->SetActive(false);
  }
  // `_UID` may be left unset in the scene; the fields used above are needed.
  if (!_UID) return;
  const bool hasUid = Prefs().HasKey(NetworkTcpManager::KeySecret);
  _UID->GetNode().SetActive(hasUid);
  if (hasUid) _UID->text = "UID: " + Prefs().GetAsText(NetworkTcpManager::KeySecret);
}

}  // namespace ember
