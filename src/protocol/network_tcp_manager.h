/// The session with the game server. It lives across scenes, on a node of its own; a new manager takes the place of the
/// old one. Until a server is named it has no channel and no thread, and every request fails at once.
///
/// The static members also work while there is no manager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class GrpcClientNetwork;
class SendMetaData;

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
  void Connect(const std::string& host, int port);
  /// Closes the channel and joins its thread. The pending requests fail in the next frame.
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

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

  std::unique_ptr<GrpcClientNetwork> _grpcClient;
  bool _needToAuth = true;
  bool _isAuthorized = false;
  bool _checkDevices = false;
  bool _startCoroutine = false;
  bool _blockFlush = false;
};

}  // namespace ember
