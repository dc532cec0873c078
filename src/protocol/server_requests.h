/// The requests that the rest of the game makes of the server, in plain types. Each goes through `TorvixCall::Send` and
/// keeps its promises: the error handler may run before the call returns, and any handler may be empty. Handlers can
/// outlive a scene, so they capture a `Ref`, not `this`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "protocol/wire_types.h"

namespace ember {

struct ServerErrorReport {
  std::string error;
  std::string stackTrace;
  std::string replay;
  /// The device, the version and the game's log.
  std::string common;
};

class ServerRequests final {
 public:
  using Done = std::function<void()>;
  using Linked = std::function<void(std::int64_t uid, bool isNewProfile)>;

  static void Ping(Done onReply, RequestErrorHandler onError, int waitSeconds = 0);
  static void LogOut(Done onReply, RequestErrorHandler onError, int waitSeconds = 0);
  /// `onLinked` learns whose account it is. A reply that does not say is ignored.
  static void LinkSocialAccount(const std::string& fbId, Linked onLinked, RequestErrorHandler onError);
  /// A reply that does not confirm the delivery is ignored.
  static void SendLog(const ServerErrorReport& report, Done onDelivered, RequestErrorHandler onError);
  /// For the developer tools: sends a command such as the server pushes, and ignores the outcome.
  static void SendCommand(std::int64_t id, const std::string& command);
};

}  // namespace ember
