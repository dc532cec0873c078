/*
 * Keeps the player's profile in memory and sends it whole to the server on each flush. `Init`
 * fills it from a fetched message, `FlushProfile` builds a request from the same fields, and the
 * confirmation writes the progress markers to the preferences. `MayChange` stands before both node
 * writes and flushes.
 */
#include "protocol/torvix_profile.h"

#include "engine/assets/preferences.h"
#include "engine/core/date_time.h"
#include "foundation/helpers/singleton.h"
#include "persistence/network_helper.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/torvix_call.h"

namespace ember {
namespace {

void OnFlushConfirmed(const protowire::WireMessage&) {
  ServerLog::SetMessage("Profile has been send");
  Prefs().ChangeTogether([] {
    Prefs().SetInt(NetworkHelper::kCorrectFlushKey, 1);
    NetworkHelper::SetSucessfullFlushComponents();
  });
}

}  // namespace

TorvixProfile& TorvixProfile::GetInstance() { return Singleton<TorvixProfile>::Instance(); }

void TorvixProfile::Init(const protowire::ProfileMessage* profile) {
  if (!profile) return;
  _isInitialized = true;
  UID = profile->uid();
  // The setter writes the field and the preference together, so the id is there for
  // `CheckExistItems` in the next run.
  SetFBID(profile->fb_id());
  humanID = profile->human_id();
  // Replaces all the nodes; local ones that the fetched profile lacks are dropped.
  _saveData.Init({profile->save_data().begin(), profile->save_data().end()});
}

void TorvixProfile::CheckExistItems() {
  if (Prefs().HasKey(FB_ID_PREFS_KEY)) fbID = GetFBID();
  if (!Prefs().HasKey(NetworkHelper::kCorrectFlushKey)) Prefs().SetInt(NetworkHelper::kCorrectFlushKey, 1);
  NetworkHelper::CheckExistPrefs();
}

std::string TorvixProfile::GetFBID() const { return Prefs().GetString(FB_ID_PREFS_KEY); }

void TorvixProfile::SetFBID(const std::string& fb) {
  Prefs().SetString(FB_ID_PREFS_KEY, fb);
  fbID = fb;
}

void TorvixProfile::ClearFBID() {
  Prefs().DeleteKey(FB_ID_PREFS_KEY);
  fbID.clear();
}

void TorvixProfile::FlushProfile() {
  if (!MayChange()) return;
  protowire::WireMessage request;
  // These references point into `request`, so the filling must end before the request is moved
  // into `Send`.
  protowire::FlushProgressRequest& flush = *request.mutable_flush_progress_request();
  protowire::ProfileMessage& profile = *flush.mutable_profile();
  profile.set_uid(UID);
  profile.set_fb_id(fbID);
  profile.set_human_id(humanID);
  profile.mutable_save_data()->insert(_saveData.GetFields().begin(), _saveData.GetFields().end());
  flush.set_save_unix_time_seconds((DateTime::LocalNow() - DateTime::UnixEpoch()).TotalSeconds());
  TorvixCall::Send(std::move(request), OnFlushConfirmed, [](const std::string&, ErrorResponse_ErrorCode) {});
}

bool TorvixProfile::MayChange() {
  const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance;
  // Without a manager there is no session to forbid anything, so changes are allowed.
  return !manager || manager->IsCanToFlush();
}

}  // namespace ember
