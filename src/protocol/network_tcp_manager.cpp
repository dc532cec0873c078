/*
 * Takes the session with the game server from the settings to a synchronized profile. `OnCreate`
 * asks for the settings, `SetHostData` waits for the terms and starts the session, and `OnUpdate`
 * then runs queued actions, the client and the timers for login and ping. A login fetches the
 * profile and opens the stream, and the profile is compared with the local resources to decide
 * which side is taken over. A failed login or ping ends in `NeedAuthorize`, after which
 * `UpdateLogin` logs in again. Callbacks hold a `Ref` to the manager and test it, since it may be
 * gone when they run.
 */
#include "protocol/network_tcp_manager.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "engine/core/type_name.h"
#include "engine/engine.h"
#include "engine/routines/waits.h"
#include "foundation/content/content_paths.h"
#include "foundation/content/settings_cdn.h"
#include "persistence/network_helper.h"
#include "persistence/records/resource_data.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "protocol/main_thread_queue.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/server_requests.h"
#include "protocol/torvix_call.h"
#include "protocol/torvix_profile.h"
#include "protocol/transport/client_network.h"
#include "protocol/transport/grpc_client_network.h"
#include "protocol/transport/send_meta_data.h"

namespace ember {
namespace {

using protowire::WireMessage;

constexpr float kFirstTermsCheckSeconds = 0.2F;
constexpr float kTermsPollSeconds = 0.5F;

const std::string& AppVersion() { return Engine::Current().Settings().appVersion; }

/// The resources of a profile, read before anything changes. Throws `DataError` when the node cannot be read.
std::optional<ResourceData> ReadResources(const protowire::ProfileMessage& profile) {
  // A local object, so that the shared `TorvixProfile` is untouched when reading throws.
  TorvixProfileSaveData nodes;
  nodes.Init({profile.save_data().begin(), profile.save_data().end()});
  if (!nodes.ContainsKey("resources")) return std::nullopt;
  return nodes.GetValue<ResourceData>("resources");
}

}  // namespace

NetworkTcpManager::NetworkTcpManager() = default;
NetworkTcpManager::~NetworkTcpManager() = default;

std::string NetworkTcpManager::GetUID() { return Prefs().GetString(KeySecret); }
void NetworkTcpManager::SetUID(const std::string& uid) { Prefs().SetString(KeySecret, uid); }

// Takes only text that is a number from end to end: for `12a` the parser stops at the `a`, short
// of the end, and the result is nothing, as it is for empty text and for a number beyond 64 bits.
std::optional<std::int64_t> NetworkTcpManager::ParsedUid(const std::string& text) {
  std::int64_t uid = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, uid);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return uid;
}

bool NetworkTcpManager::IsMainThread() { return Service<MainThreadQueue>().IsMainThread(); }

void NetworkTcpManager::RunInMainThread(std::function<void()> action) {
  Service<MainThreadQueue>().Run(std::move(action));
}

void NetworkTcpManager::Call(std::unique_ptr<SendMetaData> data) {
  const Ref<NetworkTcpManager> manager = *sharedInstance;
  // Each branch hands `data` on, either to its own `Error` with the reason or to the client, which
  // takes ownership of it.
  if (!CurrentPlatform().GetDevice().IsNetworkReachable()) {
    data->Error("internet is invalid");
  } else if (!manager || !manager->ClientIsValid()) {
    data->Error("client is invalid");
  } else {
    manager->_grpcClient->SendRequest(std::move(data));
  }
}

void NetworkTcpManager::Connect(const std::string& host, int port) {
  // The old channel goes even when the new address is unusable, so after the early return below
  // there is no client and `ClientIsValid` is false.
  CloseChannel();
  _keepsSession = false;
  if (IsBlank(host) || port <= 0 || port > std::numeric_limits<std::uint16_t>::max()) return;
  const std::string address = fmt::format("{}:{}", host, port);
  _grpcClient = std::make_unique<GrpcClientNetwork>();
  _grpcClient->Init(address);
  ServerLog::SetMessage("Init GRPC Client: " + address);
}

void NetworkTcpManager::StartSession(const std::string& host, int port) {
  Connect(host, port);
  // Set after `Connect`, which clears it. `OnUpdate` runs the login and ping timers only with this
  // flag, so a channel from a bare `Connect` does not log in by itself.
  _keepsSession = ClientIsValid();
}

// The host routine has to stop too: one still waiting for the terms would open a session after the
// log-out.
void NetworkTcpManager::Disconnect() {
  // A log-out ends the session for good; whoever comes next starts a new one.
  _hostData.Stop();
  _keepsSession = false;
  CloseChannel();
}

void NetworkTcpManager::CloseChannel() {
  if (!_grpcClient) return;
  _grpcClient->Disable();
  _grpcClient.reset();
  ServerLog::SetMessage("Channel closed");
}

bool NetworkTcpManager::ClientIsValid() const { return _grpcClient && _grpcClient->IsInitialized(); }

// Sends no login itself. It sets the flag that `UpdateLogin` acts on once its timer has run down,
// and pings rest meanwhile because `_isAuthorized` is false.
void NetworkTcpManager::NeedAuthorize() {
  ServerLog::SetMessage("CancelAllRequests: Need Auth");
  if (_grpcClient) _grpcClient->CancelAllRequests();
  _needToAuth = true;
  _isAuthorized = false;
}

void NetworkTcpManager::AuthRequest() {
  // Stays set until `OnProfile` has dealt with the profile or found it unreadable.
  _blockFlush = true;
  if (_checkDevices) return CheckDevices();

  WireMessage request;
  if (const std::optional<std::int64_t> uid = ParsedUid(GetUID())) {
    request.mutable_auth_request()->set_uid(*uid);
    request.mutable_auth_request()->set_app_ver(AppVersion());
  } else {
    // A wipe can leave an empty id behind, which no server would take.
    request.mutable_auth_new_request()->set_app_ver(AppVersion());
    // The previous id goes along with the request for a new one, or 0 when none can be parsed.
    // `OnLoggedIn` stores the id that comes back.
    request.mutable_auth_new_request()->set_last_uid(ParsedUid(Prefs().GetString(KeySecretLast)).value_or(0));
  }
  const Ref<NetworkTcpManager> self = this;
  TorvixCall::Send(
      std::move(request),
      [self](const WireMessage& reply) {
        if (self) self->OnLoggedIn(reply);
      },
      [self](const std::string&, ErrorResponse_ErrorCode) {
        if (self) self->NeedAuthorize();
      });
}

void NetworkTcpManager::OnLoggedIn(const WireMessage& reply) {
  if (reply.has_auth_new_response()) SetUID(std::to_string(reply.auth_new_response().uid()));
  _needToAuth = false;
  _isAuthorized = true;
  // Raised before the profile is requested, so that retries left from earlier logins no longer
  // match. `_isAuthorized` must be set by then as well, or `GetProfile` returns at once.
  ++_logins;
  GetProfile();
  StartStream();
}

void NetworkTcpManager::GetProfile() {
  if (!_isAuthorized) return;
  TorvixProfile::GetInstance().ReinitNeed();
  WireMessage request;
  request.mutable_get_profile_request();
  const Ref<NetworkTcpManager> self = this;
  // Kept by value for the retry: if the fetch of login 3 fails and login 4 comes during the delay,
  // 3 no longer equals `_logins` and the retry does nothing.
  const int login = _logins;
  TorvixCall::Send(
      std::move(request),
      [self](const WireMessage& reply) {
        if (self) self->OnProfile(reply);
      },
      [self, login](const std::string&, ErrorResponse_ErrorCode) {
        // Only for the login that asked: a later one fetches the profile itself.
        if (self)
          self->RetryLater([self, login] {
            if (self->_logins == login) self->GetProfile();
          });
      });
}

void NetworkTcpManager::OnProfile(const WireMessage& reply) {
  if (!reply.has_get_profile_response()) return;
  const protowire::GetProfileResponse& response = reply.get_profile_response();
  std::optional<ResourceData> serverResources;
  try {
    serverResources = ReadResources(response.profile());
  } catch (const DataError& error) {
    // Neither side's progress is touched, and the profile stays unused until the next fetch.
    ServerLog::SetMessage(fmt::format("The profile cannot be read: {}", error.what()));
    _blockFlush = false;
    return;
  }
  // Points into `serverResources`, or is null when the profile has no resources node. It must not
  // be used once the routine below has taken the resources over.
  const ResourceData* const server = serverResources ? &*serverResources : nullptr;

  TorvixProfile::GetInstance().Init(&response.profile());
  ServerLog::SetMessage("Get Profile Response");
  NetworkHelper::LogResponseProfile(server);
  NetworkHelper::DoSyncAfterGetProfileResponse();

  Contexts& contexts = Contexts::sharedInstance();
  EServerAction action = EServerAction::unknown;
  if (CheckOutOfSync(server, action)) {
    const bool hasStartScreen = contexts.gameUI.hasStartScreen();
    ServerLog::SetMessage(fmt::format("Resources out of sync. Action: {} hasStartScreen: {}", EnumName(action),
                                      hasStartScreen ? "True" : "False"));
    // `toServer` is handled alike on every screen, while `fromServer` is applied directly only
    // with the start screen up. What remains goes to the routine, and none is started while
    // `_startCoroutine` is set.
    if (action == EServerAction::toServer) {
      contexts.playerData.ReplaceConvertProfile(SyncDirection::NotSync);
    } else if (hasStartScreen && action == EServerAction::fromServer) {
      contexts.playerData.ReplaceConvertProfile(SyncDirection::FromServerStart);
    } else if (!_startCoroutine) {
      // On the manager, which the routine belongs to: a manager that is replaced takes it along.
      StartRoutine(LoadNewStateCoroutine(std::move(serverResources), response.last_save_date(), action));
    }
  } else {
    ServerLog::SetMessage("Resources are synchronized.");
    if (FBWasChanged) contexts.playerData.Save();
  }
  // Cleared whichever side was chosen, so the flag serves one profile only. An unreadable profile
  // returns earlier and leaves it set for the next.
  FBWasChanged = false;
  _blockFlush = false;
}

void NetworkTcpManager::Ping() {
  const Ref<NetworkTcpManager> self = this;
  ServerRequests::Ping({}, [self](const std::string&, ErrorResponse_ErrorCode) {
    if (self) self->NeedAuthorize();
  });
}

void NetworkTcpManager::StartStream() {
  if (!_grpcClient) return;
  const WireMessage opening;
  _grpcClient->CallStream(&opening);
}

// Waits as long as `UpdateLogin` does between login attempts.
void NetworkTcpManager::RetryLater(std::function<void()> retry) { CallAfter(REAUTH_DELTA, std::move(retry)); }

void NetworkTcpManager::OnCreate() {
  // The shared reference is exchanged before the old node is destroyed, so code that runs during
  // the destruction already finds the new manager.
  if (const Ref<NetworkTcpManager> old = std::exchange(*sharedInstance, this)) old->GetNode().Destroy();
  // The first entry also makes the main-thread queue, here, before any other thread can ask for it.
  ServerLog::SetMessage("Session manager created");
  GetNode().MakePersistent();
  *ContentPaths::IsDevContent = Contexts::IsDevContent();
  GetSettings();
}

void NetworkTcpManager::OnStart() { ServerLog::SetMessage("Session manager started"); }

void NetworkTcpManager::GetSettings() {
  const Ref<NetworkTcpManager> self = this;
  const auto onSettings = [self](const SettingsCDN& settings) {
    *SettingsCDN::instance = settings;
    // The settings above are stored even when the manager that asked for them is gone; only
    // starting a session needs it.
    if (!self) return;
    if (IsBlank(settings.host_tcp)) {
      ServerLog::SetMessage("No game server is named");
      return;
    }
    // The handle is kept so that `Disconnect` can stop the wait.
    self->_hostData = self->StartRoutine(self->SetHostData(settings.host_tcp, settings.port_tcp));
  };
  NetworkHelper::GetCDNData<SettingsCDN>(ContentPaths::GetSettingCDN() + "settings_grpc.dat", onSettings, {}, true);
  ServerLog::SetMessage("GetSettings was called");
}

// Takes the host by value, because the routine goes on after the callback's reference to the
// settings may have ended.
Routine NetworkTcpManager::SetHostData(std::string host, int port) {
  // The terms are looked at after about 0.2, 0.7 and 1.2 seconds and so on: a key set at 0.9
  // starts the session at 1.2.
  co_await Seconds{kFirstTermsCheckSeconds};
  while (Prefs().GetInt(PlayerDataContext::TermsKey) == 0) co_await Seconds{kTermsPollSeconds};
  StartSession(host, port);
}

void NetworkTcpManager::OnUpdate() {
  // Comes before the test of the client, so that actions from other threads run without a
  // connection too.
  Service<MainThreadQueue>().Drain();
  if (!ClientIsValid()) return;
  _grpcClient->Update();
  if (_keepsSession) UpdateLogin(GameTime::RealDelta());
}

void NetworkTcpManager::UpdateLogin(float delta) {
  if (_needToAuth) {
    // Runs down only while a login is needed, so a failed attempt is followed by a full
    // `REAUTH_DELTA` counted from its failure.
    _timeAuth -= delta;
    if (_timeAuth <= 0) {
      // Cleared before the request, so that a failure reported during the call can set it again
      // without being overwritten.
      _needToAuth = false;
      AuthRequest();
      _timeAuth = REAUTH_DELTA;
    }
  }
  if (_isAuthorized) {
    _pingTime -= delta;
    if (_pingTime < 0) {
      Ping();
      _pingTime = PING_DT;
    }
  }
}

void NetworkTcpManager::OnFocus(bool hasFocus) {
  // Unlike in `Ping`, a failure here is ignored and does not lead to a new login.
  if (hasFocus) ServerRequests::Ping({}, [](const std::string&, ErrorResponse_ErrorCode) {});
}

void NetworkTcpManager::OnDisable() {
  Disconnect();
  CloseSocketClient();
  ServerLog::SetMessage("Session manager disabled");
}

void NetworkTcpManager::OnQuit() {
  CloseSocketClient();
  ServerLog::SetMessage("Application quit");
}

// Called from both `OnDisable` and `OnQuit`; whichever comes second finds no client and does
// nothing.
void NetworkTcpManager::CloseSocketClient() {
  if (!client) return;
  client->Exit();
  client.reset();
}

}  // namespace ember
