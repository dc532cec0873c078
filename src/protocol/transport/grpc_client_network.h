/// The client's end of the connection to the game server. It numbers each request, stamps it with the session id and
/// pairs it with its reply. One failed call fails every pending request, and nothing is ever retried here.
///
/// Main thread only: the network thread hands all its results to the `MainThreadQueue`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/run_local.h"

namespace ember {

class PendingRequests;
class RpcChannel;
class SendMetaData;

class GrpcClientNetwork final {
 public:
  /// The latest that the server issued. It outlives the client and, through the preferences, the run.
  static inline RunLocal<std::string> SessionID;

  GrpcClientNetwork();
  ~GrpcClientNetwork();

  /// Opens the channel to "host:port".
  void Init(const std::string& ip);
  bool IsInitialized() const { return _channel != nullptr; }
  /// Cancels the calls and joins the network thread. Their requests fail in the next frame, even if the client is gone.
  void Disable();

  /// Only while it is initialized.
  void SendRequest(std::unique_ptr<SendMetaData> data);
  void CancelAllRequests();
  /// Fails the requests whose wait is over. Their calls go on, and a late reply is dropped.
  void Update();

  // TODO(#10): CallStream, DoubleSideStreaming and PushRequestStream. [session]

 private:
  static constexpr std::int64_t kIdBeforeFirst = 200;

  void CallSimple(std::unique_ptr<SendMetaData> meta);

  std::int64_t _collerationCallID = kIdBeforeFirst;
  /// Before the channel, so that the network thread never holds the last reference and destroys a handler.
  std::shared_ptr<PendingRequests> _pending;
  std::unique_ptr<RpcChannel> _channel;
};

}  // namespace ember
