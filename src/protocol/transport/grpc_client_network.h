/// The client's end of the connection to the game server. It numbers each request, stamps it with the session id and
/// pairs it with its reply. One failed call fails every pending request, and nothing is ever retried here.
///
/// It also keeps open the stream of commands that the server pushes: one stream at a time, reopened shortly after the
/// server ends it in good order, for as long as the session is logged in. A broken stream drops the login, and the
/// next login opens a new one. A stream both ways can be opened too, though the game has no use for it.
///
/// Main thread only: the network thread hands all its results to the `MainThreadQueue`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "protocol/wire_types.h"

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
  /// Cancels the calls and streams and joins the network thread. Their requests fail in the next frame, even if the
  /// client is gone; the streams end quietly.
  void Disable();

  /// Only while it is initialized.
  void SendRequest(std::unique_ptr<SendMetaData> data);
  void CancelAllRequests();
  /// Fails the requests whose wait is over, reopens the push stream when that is due and writes what waits for the
  /// stream both ways. Their calls go on, and a late reply is dropped.
  void Update();

  /// Opens the push stream with `request`, stamped with the session id once, in place of any earlier one. Each message
  /// goes to the session manager's `RpcCheckResponse`.
  void CallStream(const protowire::WireMessage* request);
  /// Opens the stream both ways, in place of any earlier one. Each reply goes to the manager's `StreamResponse`.
  void DoubleSideStreaming();
  /// Queues a message for the stream both ways; it waits there while none is open.
  void PushRequestStream(const protowire::WireMessage* msg);
  std::size_t QueuedForTwoWayStream() const { return _requestsDoubleSides.size(); }

  /// What the client shares with the handlers of its streams.
  struct Streams;

 private:
  static constexpr std::int64_t kIdBeforeFirst = 200;

  void CallSimple(std::unique_ptr<SendMetaData> meta);
  void OpenPushStream();
  void OpenTwoWayStream();
  void WriteTwoWayStream();

  std::int64_t _collerationCallID = kIdBeforeFirst;
  /// Before the channel, so that the network thread never holds the last reference and destroys a handler.
  std::shared_ptr<PendingRequests> _pending;
  std::shared_ptr<Streams> _streams;
  std::vector<std::shared_ptr<protowire::WireMessage>> _requestsDoubleSides;
  std::unique_ptr<RpcChannel> _channel;
};

}  // namespace ember
