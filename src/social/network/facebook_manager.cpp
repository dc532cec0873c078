/*
 * Ties the social network's login to the game account. A login, new or remembered from before,
 * leads to a request for the player's profile; its answer starts a routine that waits for the game
 * profile and the town, then links the account or saves the linked one. Each step refreshes what
 * shows the login: the shared flag, the start screen or the settings window. Callbacks hold a
 * reference to the manager and test it, since an answer can come after the manager has gone. The
 * need to save is kept apart from all this, in a small text file.
 */
#include "social/network/facebook_manager.h"

#include <exception>

#include <fmt/format.h>

#include "app/loading/scene_names.h"
#include "app/start/start_screen.h"
#include "debug/town/cheat_menu.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_manager.h"
#include "foundation/coroutine_helper.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_requests.h"
#include "protocol/torvix_profile.h"
#include "social/analytics/af_manager.h"
#include "social/analytics/firebase_manager.h"
#include "social/network/graph_path.h"
#include "social/services/outside_services.h"
#include "ui/settings/setting_window.h"

namespace ember {
namespace {

/// The developers' menu shows the fake social login or logout, whichever now fits.
void RefreshCheatMenu() {
  if (const Ref<CheatMenu>& menu = *CheatMenu::instance) menu->CheckFBButtonsState();
}

constexpr float kProfileWaitSeconds = 0.3f;
constexpr float kTownWaitSeconds = 1;
constexpr const char* kTownScene = "main";
/// Set to 0 by a link, so that the next login does not take the last flush for a confirmed one.
constexpr const char* kCorrectLastFlushKey = "is_correct_last_flush";

SocialNetworkService* Network() { return Service<OutsideServices>().social.get(); }

/// The settings window's view, when its popup can be built.
Ref<SettingWindow> UsableSettings(Contexts& contexts) {
  if (!contexts.HasPopup(TypeName<SettingWindow>())) return nullptr;
  const Ref<SettingWindow> window = contexts.GetPopup<SettingWindow>();
  if (!window || !window->Entity || !window->Entity->hasInstance()) return nullptr;
  return window;
}

/// The start screen's buttons follow it.
void ShowLoginState(Contexts& contexts) {
  const SocialNetworkService* network = Network();
  contexts.shared.SetFacebookLoggedIn(network && network->IsLoggedIn());
}

void UnblockSettings(Contexts& contexts) {
  if (const Ref<SettingWindow> window = UsableSettings(contexts)) window->BlockFBButtonInput(false);
}

// Only a window that is open is refreshed; a closed or missing one is skipped.
void UpdateOpenSettings(Contexts& contexts, bool isLoggedIn) {
  const Ref<SettingWindow> window = UsableSettings(contexts);
  if (window && window->Entity->isOpen()) window->UpdateButtons(isLoggedIn);
}

}  // namespace

FacebookManager::FacebookManager(Contexts& contexts)
    : _contexts(contexts), _permissions{"public_profile", "email", "user_friends"} {
  SocialNetworkService* network = Network();
  if (!network) return;
  // Runs at once if the network is already initialized, otherwise when Init reports back. Init can
  // also end in failure, so the state is tested again inside. A login that is still valid goes
  // straight to the profile, without LogIn.
  const auto activate = [self = Ref(this)] {
    SocialNetworkService* network = Network();
    if (!self || !network) return;
    if (!network->IsInitialized()) {
      EngineLog::Message("Failed to initialize the social network");
      return;
    }
    EngineLog::Message("The social network is initialized");
    network->ActivateApp();
    ShowLoginState(self->_contexts);
    if (network->IsLoggedIn()) self->GetPlayerProfile();
  };
  if (network->IsInitialized()) {
    activate();
  } else {
    EngineLog::Message("Initializing the social network");
    network->Init(activate);
  }
}

bool FacebookManager::IsLoggedIn() const {
  const SocialNetworkService* network = Network();
  return network && network->IsLoggedIn();
}

// Also false while the manager has not been made yet, so systems can ask at any time.
bool FacebookManager::IsAnyoneLoggedIn(const PluginsContext& plugins) {
  return plugins.hasFacebook() && plugins.facebook().value && plugins.facebook().value->IsLoggedIn();
}

void FacebookManager::LogIn(const std::string& source) {
  // The attempt is reported before the login is checked, so a call by somebody already logged in
  // is counted too.
  if (FirebaseManager* analytics = Analytics()) analytics->TryFBConnect(source, Contexts::Match3Level());
  if (IsLoggedIn()) return;
  SocialNetworkService* network = Network();
  if (!network) return;
  // Kept for OnLogin, which reports the outcome under the same source.
  _lastLoginSource = source;
  EngineLog::Message(fmt::format("Social login from {}", source));
  network->LogInWithReadPermissions(_permissions, [self = Ref(this)](const SocialResult& result) {
    if (self) self->OnLogin(result);
  });
}

// The result itself is not read: what counts is whether the network now has a login. Cancelling
// and failing therefore take the same path.
void FacebookManager::OnLogin(const SocialResult& /*result*/) {
  FirebaseManager* analytics = Analytics();
  if (IsLoggedIn()) {
    if (analytics) analytics->FBConnect(_lastLoginSource, Contexts::Match3Level(), true);
    GetPlayerProfile();
    InputContext& input = _contexts.input;
    // Old flags are destroyed so that the new ones are fresh entities, which start the reading of
    // friends and of their requests again.
    if (const Ref<InputEntity> old = input.requestFriendsEntity()) old->Destroy();
    if (const Ref<InputEntity> old = input.requestWhoAskHeartEntity()) old->Destroy();
    input.SetRequestFriends(true);
    input.SetRequestWhoAskHeart(true);
    ShowLoginState(_contexts);
    return;
  }
  // Without a login no profile routine follows to unblock the settings button, so it is done here.
  UnblockSettings(_contexts);
  if (analytics) analytics->FBConnect(_lastLoginSource, Contexts::Match3Level(), false);
  EngineLog::Message("User cancelled login");
}

// Asks for the user named by the current access token; without a token nothing is sent.
void FacebookManager::GetPlayerProfile() {
  SocialNetworkService* network = Network();
  const std::optional<SocialAccessToken> token = network ? network->CurrentAccessToken() : std::nullopt;
  if (!token) return;
  network->GraphRequest(fmt::format("/{}", EscapeGraphSegment(token->userId)), GraphMethod::Get, {},
                        [self = Ref(this)](const SocialResult& result) {
                          if (self) self->OnGetPlayerProfile(result);
                        });
}

void FacebookManager::OnGetPlayerProfile(const SocialResult& result) {
  CoroutineHelper::Instance().StartRoutine(OnGetPlayerRoutine(result));
}

// The result is taken by value because the routine outlives the callback that brought it. After a
// usable answer it polls until the game profile is initialized, every 0.3 seconds, and then until
// the town is the active scene, every second.
Routine FacebookManager::OnGetPlayerRoutine(SocialResult result) {
  if (!result.error.empty() || result.cancelled) {
    EngineLog::Message(fmt::format("The social profile did not come: {}", result.error));
    co_return;
  }
  if (result.rawResult.empty()) co_return;
  while (!TorvixProfile::GetInstance().IsInitialized()) co_await Seconds{kProfileWaitSeconds};
  while (!EqualsIgnoringCase(Scenes().Active().Name(), kTownScene)) co_await Seconds{kTownWaitSeconds};

  // An empty `fbID` means that the game account is not linked yet. Linking ends in callbacks of
  // its own; an account that is already linked only needs saving and its settings button back.
  if (TorvixProfile::GetInstance().fbID.empty()) {
    SocialNetworkService* network = Network();
    const std::optional<SocialAccessToken> token = network ? network->CurrentAccessToken() : std::nullopt;
    if (token) LinkFbProfile(token->tokenString);
  } else {
    SaveProfile();
    UnblockSettings(_contexts);
  }

  GameUIContext& ui = _contexts.gameUI;
  // The start screen takes precedence; the settings window is refreshed only where there is no
  // start screen.
  if (ui.hasStartScreen() && ui.startScreen().value) {
    ui.startScreen().value->UpdateButtons();
  } else {
    UpdateOpenSettings(_contexts, true);
  }
}

// What OnGetPlayerRoutine passes as `fb_id` is the string of the access token, and the same string
// goes on to FBWasLinked.
void FacebookManager::LinkFbProfile(const std::string& fb_id) {
  // The preference and the developers' menu are updated even if the manager has gone; only
  // FBWasLinked needs it.
  const auto onLinked = [self = Ref(this), fb_id](std::int64_t uid, bool isNewProfile) {
    Prefs().SetInt(kCorrectLastFlushKey, 0);
    if (self) self->FBWasLinked(fb_id, uid, isNewProfile);
    RefreshCheatMenu();
  };
  const auto onError = [self = Ref(this)](const std::string& /*text*/, ErrorResponse_ErrorCode /*code*/) {
    if (!self) return;
    UnblockSettings(self->_contexts);
    // An account that was never linked keeps its game account: only the social login is given up.
    if (TorvixProfile::GetInstance().fbID.empty()) {
      if (SocialNetworkService* network = Network(); network && network->IsLoggedIn()) network->LogOut();
      ShowLoginState(self->_contexts);
      UpdateOpenSettings(self->_contexts, false);
      return;
    }
    // An account that was linked before goes through the full logout, which also unlinks the game
    // session.
    self->LogOut();
  };
  ServerRequests::LinkSocialAccount(fb_id, onLinked, onError);
}

void FacebookManager::FBWasLinked(const std::string& fbID, std::int64_t uid, bool isNewProfile) {
  // Only a new profile is reported as a registration and gets the entity that opens the login
  // reward. The window and the session hear of every link.
  if (isNewProfile) {
    if (_contexts.plugins.hasAF() && _contexts.plugins.aF().value) _contexts.plugins.aF().value->CompleteRegistration();
    _contexts.playerData.CreateEntity().SetOpenFacebookLoginReward(true);
  }
  UpdateOpenSettings(_contexts, true);
  if (const Ref<NetworkTcpManager> session = *NetworkTcpManager::sharedInstance) {
    session->FBWasLinked(fbID, uid, isNewProfile);
  }
}

void FacebookManager::LogOut() {
  if (!IsLoggedIn()) return;
  // The network needs no test of its own here, because IsLoggedIn is true only when there is one.
  Network()->LogOut();
  ShowLoginState(_contexts);
  LogOutServer();
}

// The game's half of a logout: it unlinks the session, if there is one, and leaves the social
// network's login untouched.
void FacebookManager::LogOutServer() {
  if (const Ref<NetworkTcpManager> session = *NetworkTcpManager::sharedInstance) session->FBUnlink();
  RefreshCheatMenu();
  UpdateOpenSettings(_contexts, false);
}

void FacebookManager::SaveProfile() { _contexts.playerData.Save(); }

void FacebookManager::DeleteAppRequests(const Json& data) {
  // The requests' ids name the friends they came from, so only their number goes to the log.
  EngineLog::Message(fmt::format("DELETE APP REQUEST: {} requests", data.IsArray() ? data.AsArray().size() : 0));
  SocialNetworkService* network = Network();
  if (!network) return;
  // Graph takes a batch as one parameter holding JSON text, so the array is dumped and wrapped as
  // a string. No callback is given: SendAppRequestSystem has already removed the requests from its
  // friends and does not wait for the outcome.
  network->GraphRequest("/", GraphMethod::Post, {{"batch", Json(data.Dump())}}, {});
}

// Reads back what LockNeedSave wrote. A missing, unreadable or empty file counts as false, and so
// does any text other than "true" once spaces and case are ignored.
void FacebookManager::LockNeedSaveCheck() {
  NeedToSave = false;
  std::string text;
  try {
    text = FileManager::ReadTextFromFile(Paths::FBNeedToSave()).value_or("");
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("Objects save: {}", error.what()));
  }
  NeedToSave = EqualsIgnoringCase(Trim(text), "true");
}

void FacebookManager::LockNeedSave(bool val) {
  // The value in memory changes before the write, so it holds for this run even if the file cannot
  // be written; a later read would then still find the old text.
  NeedToSave = val;
  try {
    FileManager::WriteTextToFile(Paths::FBNeedToSave(), val ? "True" : "False");
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("Objects save: {}", error.what()));
  }
}

}  // namespace ember
