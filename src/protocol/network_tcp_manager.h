/// The session with the game server. It lives across scenes, on a node of its own; a new manager takes the place of the
/// old one. Until a server is named it has no channel and no thread, and every request fails at once.
///
/// It reads the server's address from the content server, opens the channel once the player has accepted the terms,
/// and from then on keeps logged in: a login every half second until one succeeds, then the profile, the push stream,
/// and a ping every 40 seconds. Anything that drops the login makes the next one due.
///
/// The static members also work while there is no manager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine.h"
#include "engine/routines/waits.h"
#include "engine/scene/behaviour.h"
#include "protocol/wire_types.h"

namespace protowire {
class RPCMessage;
class UserMetrics;
}  // namespace protowire

namespace ember {

class ClientNetwork;
class GrpcClientNetwork;
class SendMetaData;
struct ResourceData;

/// What a login decides when the device's progress and the server's differ.
enum class EServerAction { unknown = 0, choiceDlg = 1, toServer = 2, fromServer = 3 };

class NetworkTcpManager final : public Behaviour {
 public:
  /// The preferences that hold the user id, the one that was given up last, and the session id.
  static constexpr char KeySecret[] = "tydxcrvue_bhe_xubqpx";
  static constexpr char KeySecretLast[] = "tydxcrvue_bhe_xubqpx_last";
  static constexpr char KeySession[] = "pellandor_last_session";

  static inline RunLocal<Ref<NetworkTcpManager>> sharedInstance;

  NetworkTcpManager();
  ~NetworkTcpManager() override;

  /// Empty when there is none. It is all that a login needs: keep it out of logs.
  static std::string GetUID();
  static void SetUID(const std::string& uid);

  /// Any thread may call these two once a manager exists.
  static bool IsMainThread();
  /// At once on the main thread, else in the next frame. An error is logged and goes no further.
  static void RunInMainThread(std::function<void()> action);

  /// Sends the request, or fails it before returning when there is no network or no channel.
  static void Call(std::unique_ptr<SendMetaData> data);

  /// Opens the channel, in place of any earlier one. A blank host or an impossible port names no server and opens none.
  /// This alone does not log in.
  void Connect(const std::string& host, int port);
  /// Opens the channel and keeps the session logged in over it.
  void StartSession(const std::string& host, int port);
  /// Closes the channel and joins its thread, and gives up waiting to open one. The pending requests fail in the next
  /// frame.
  void Disconnect();

  bool ClientIsValid() const;
  bool IsAuthorized() const { return _isAuthorized; }
  bool IsAvailableAndAuthorized() const { return ClientIsValid() && _isAuthorized; }
  /// Another device has taken the account, and this one waits for it to let go.
  bool IsWaitingForReturn() const { return ClientIsValid() && _checkDevices; }
  /// False while the profile must not change: during a login, and while the server's progress may replace ours.
  bool IsCanToFlush() const { return !_startCoroutine && !_blockFlush; }

  /// Drops the login, fails every pending request and makes a new login due.
  void NeedAuthorize();

  /// Bracket the time in which it is open whether the server's progress replaces the device's.
  void EnterCoroutine() { _startCoroutine = true; }
  void LeaveCoroutine() { _startCoroutine = false; }

  // The login cycle.
  /// One login, or a device check while another device holds the account.
  void AuthRequest();
  /// Only while logged in.
  void GetProfile();
  void Ping();
  /// Opens the server's push stream on a worker.
  void StartStream();

  // Whose progress wins after a login.
  /// False when both sides agree; otherwise true, with what to do.
  bool CheckOutOfSync(const ResourceData* serverResources, EServerAction& action) const;
  /// Carries out `fromServer` with a notice, and `choiceDlg` with the sync-choice popup, once the town is up.
  Routine LoadNewStateCoroutine(std::optional<ResourceData> serverResources, std::string lastDate,
                                EServerAction action);
  static bool IsHaveLocalPurchases();
  static bool IsHaveServerPurchases(const ResourceData& serverResources);

  // What the server pushes, and who the device is logged in as.
  void RpcCheckResponse(const protowire::WireMessage& response);
  void RpcRunCommand(const protowire::RPCMessage& msg);
  /// After another device took the account.
  void LogOutWhithoutWaiting();
  /// Tells the player once, in the town, that another device took the account.
  Routine WarningPushOut();
  void CheckDevices();
  /// -1 forgets the stored id, so that the next login asks for a new one.
  void ReAuthWithOtherUID(std::int64_t uid);
  /// The server linked the social account to the profile `uid`.
  void FBWasLinked(const std::string& fbID, std::int64_t uid, bool isNewProfile);
  void FBUnlink();
  /// For the developer tools: drops the login over a live channel, resetting the raw socket too.
  void SocketCloseForce();
  void StreamResponse(const protowire::WireMessage& response);
  void ActionStreamResponse(const protowire::WireMessage& response);
  Routine test_stream();

  /// The next profile reply saves every part, even when both sides agree.
  bool FBWasChanged = false;
  /// Hears every pushed command; nothing in the game sets it.
  std::function<void(const protowire::RPCMessage&)> ReceiveServerRPC;

 private:
  static constexpr float REAUTH_DELTA = 0.5F;
  static constexpr float PING_DT = 40;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnFocus(bool hasFocus) override;
  void OnQuit() override;

  void GetSettings();
  /// Waits for the terms, then starts the session.
  Routine SetHostData(std::string host, int port);
  void UpdateLogin(float delta);
  void OnLoggedIn(const protowire::WireMessage& reply);
  void OnProfile(const protowire::WireMessage& reply);
  /// After an error that may have come before the request left: the retry waits, so that it cannot recurse.
  void RetryLater(std::function<void()> retry);
  /// Nothing for a missing, empty or unreadable id.
  static std::optional<std::int64_t> ParsedUid(const std::string& text);
  void CloseSocketClient();
  void CloseChannel();

  RoutineHandle _hostData;
  std::unique_ptr<GrpcClientNetwork> _grpcClient;
  /// The raw socket client. Nothing in the game makes one; it is closed on disable and on quit.
  std::unique_ptr<ClientNetwork> client;
  std::shared_ptr<const protowire::UserMetrics> _lastMetrics;
  float _timeAuth = 0;
  float _pingTime = PING_DT;
  bool _needToAuth = true;
  bool _isAuthorized = false;
  bool _checkDevices = false;
  bool _startCoroutine = false;
  bool _blockFlush = false;
  bool _warningCoroutineStarted = false;
  /// Whether the manager keeps the session logged in over its channel, or leaves the channel to whoever opened it.
  bool _keepsSession = false;
  /// Counts the successful logins, so that a retry knows whether its login still stands.
  int _logins = 0;
};

}  // namespace ember
