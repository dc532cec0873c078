/*
 * Sends single requests, a push stream and a two-way stream over one `RpcChannel`. A request gets
 * a correlation id, waits in `PendingRequests` and is matched to its reply by that id. The
 * channel's handlers run on the network thread and pass replies and stream events to the main
 * thread, where a generation number tells whether a stream's news still counts. `Init` must come
 * before requests, and `Update` must run regularly, since it reopens streams, writes queued
 * messages and fails expired requests.
 */
#include "protocol/transport/grpc_client_network.h"

#include <optional>

#include <fmt/core.h>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/scene/game_time.h"
#include "protocol/message_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/transport/pending_requests.h"
#include "protocol/transport/rpc_channel.h"

namespace ember {
namespace {

using protowire::WireMessage;

/// How long a push stream that the server ended in good order waits before it opens again.
constexpr double kReopenSeconds = 0.02;

void AdoptSession(const WireMessage& reply) {
  std::string& session = *GrpcClientNetwork::SessionID;
  // A reply without an id leaves the present session as it is.
  if (!reply.session_id().empty()) session = reply.session_id();
  // Stored so that `Init` can take the session up again in a later run.
  if (!session.empty()) Prefs().SetString(NetworkTcpManager::KeySession, session);
}

void Deliver(PendingRequests& pending, const WireMessage& reply) {
  const std::unique_ptr<SendMetaData> meta = pending.Take(reply.collerationid());
  // The request may have left the table before its reply came, for instance by a time-out. Such a
  // reply is logged and dropped, and its session id is not adopted.
  if (!meta) {
    ServerLog::SetMessage(fmt::format("not found request with coll id: {}", reply.collerationid()));
    return;
  }
  // Before `Accept`, so that a request sent from within the handler already carries the new
  // session id.
  AdoptSession(reply);
  meta->Accept(reply);
}

/// These run on the network thread.
RpcChannel::CallHandlers HandlersFor(const std::shared_ptr<PendingRequests>& pending) {
  // Holds the table itself and not the client, so a reply that comes after the client is gone
  // still has a table to look in.
  const auto onReply = [pending](WireMessage reply) {
    NetworkTcpManager::RunInMainThread([pending, reply = std::move(reply)] { Deliver(*pending, reply); });
  };
  const auto onFailure = [pending](const std::string& description) {
    ServerLog::SetMessage("simple fail: " + description);
    NetworkTcpManager::RunInMainThread([] { EngineLog::Message("CancelAllRequests: CallSimple exception"); });
    // A failure brings only a description and no id, so it cancels every waiting request, not just
    // its own. This call runs on the network thread, while `Take` runs on the main thread.
    pending->CancelAll();
  };
  return {onReply, onFailure};
}

// May be null, so each use checks it first.
Ref<NetworkTcpManager> Manager() { return *NetworkTcpManager::sharedInstance; }

/// Whether a stream may open or go on: the session is logged in over a channel.
bool IsSessionUsable() {
  const Ref<NetworkTcpManager> manager = Manager();
  return manager && manager->IsAvailableAndAuthorized();
}

void DropLogin() {
  if (const Ref<NetworkTcpManager> manager = Manager()) manager->NeedAuthorize();
}

}  // namespace

/// What the streams' handlers share with the client, on the main thread. Each stream has a generation; one whose
/// generation has passed, or that outlives its client, ends without touching the session.
struct GrpcClientNetwork::Streams {
  // The first `CallStream` raises `streamStarted` from 0 to 1 and its handlers keep 1; a second
  // raises it to 2, and whatever still arrives for 1 fails this test.
  bool IsPushCurrent(int last) const { return streamStarted == last && !_completedStream; }
  bool IsTwoWayCurrent(int last) const { return streamStartedDS == last && !_completedStream; }

  int streamStarted = 0;
  int streamStartedDS = 0;
  // Ends both kinds of stream at once: `Disable` sets it and `Init` clears it.
  bool _completedStream = false;

  // Kept so that a reopened stream starts with the same message, including the session id stamped
  // on it by `CallStream`.
  std::shared_ptr<const WireMessage> pushOpening;
  RpcChannel::StreamId pushStream = 0;
  // Empty while no reopening is due.
  std::optional<double> pushReopensAt;

  RpcChannel::StreamId twoWayStream = 0;
  bool twoWayReopenDue = false;
};

namespace {

using StreamsRef = std::shared_ptr<GrpcClientNetwork::Streams>;

// Equal numbers in this line mean that the client was disabled; different ones mean that a newer
// stream took over.
void LogSuperseded(const GrpcClientNetwork::Streams& streams, int last) {
  ServerLog::SetMessage(fmt::format("stream stopping. streamStarted: {} last: {}", streams.streamStarted, last));
}

/// These run on the network thread, and hand everything to the main thread.
RpcChannel::StreamHandlers PushHandlers(StreamsRef streams, int last) {
  const auto onMessage = [streams, last](WireMessage message) {
    NetworkTcpManager::RunInMainThread([streams, last, message = std::move(message)] {
      // Tested on the main thread, when the action runs, because the stream may have been replaced
      // since the message arrived.
      if (!streams->IsPushCurrent(last)) {
        ServerLog::SetMessage("stream stopping streamStarted != last 2");
        return;
      }
      ServerLog::SetMessage("gRPC: Received Stream " + MaskedText(message));
      if (const Ref<NetworkTcpManager> manager = Manager()) manager->RpcCheckResponse(message);
    });
  };
  const auto onClosed = [streams, last] {
    NetworkTcpManager::RunInMainThread([streams, last] {
      if (!streams->IsPushCurrent(last)) return LogSuperseded(*streams, last);
      streams->pushStream = 0;
      if (IsSessionUsable()) {
        // Only the time is noted, as the handlers have no reference to the client; `Update` opens
        // the stream. With a clock at 10.00 that is the first update at or after 10.02. The
        // generation stays the same.
        streams->pushReopensAt = GameTime::RealNow() + kReopenSeconds;
      } else {
        ServerLog::SetMessage("stream stopping per server unavailable reason2");
      }
    });
  };
  const auto onFailure = [streams, last](const std::string& description) {
    NetworkTcpManager::RunInMainThread([streams, last, description] {
      if (!streams->IsPushCurrent(last)) return LogSuperseded(*streams, last);
      streams->pushStream = 0;
      // Unlike an ending in good order, a failure gives up the login and plans no reopening; the
      // stream comes back only with a new `CallStream`.
      DropLogin();
      ServerLog::SetMessage("stream fail: " + description);
    });
  };
  return {onMessage, onClosed, onFailure};
}

RpcChannel::StreamHandlers TwoWayHandlers(StreamsRef streams, int last) {
  const auto onMessage = [streams, last](WireMessage message) {
    NetworkTcpManager::RunInMainThread([streams, last, message = std::move(message)] {
      if (!streams->IsTwoWayCurrent(last)) {
        ServerLog::SetMessage("DS stream stopping streamStarted != last 2");
        return;
      }
      if (const Ref<NetworkTcpManager> manager = Manager()) manager->StreamResponse(message);
      ServerLog::SetMessage("DS Received " + MaskedText(message));
    });
  };
  const auto onClosed = [streams, last] {
    NetworkTcpManager::RunInMainThread([streams, last] {
      if (!streams->IsTwoWayCurrent(last)) return;
      streams->twoWayStream = 0;
      // The next `Update` reopens this stream without the delay that the push stream has.
      streams->twoWayReopenDue = true;
    });
  };
  const auto onFailure = [streams, last](const std::string& description) {
    NetworkTcpManager::RunInMainThread([streams, last, description] {
      if (!streams->IsTwoWayCurrent(last)) return;
      streams->twoWayStream = 0;
      // The reopen flag stays unset here, so only a new `DoubleSideStreaming` call brings the
      // stream back.
      DropLogin();
      ServerLog::SetMessage("double side stream fail: " + description);
    });
  };
  return {onMessage, onClosed, onFailure};
}

}  // namespace

GrpcClientNetwork::GrpcClientNetwork()
    : _pending(std::make_shared<PendingRequests>()), _streams(std::make_shared<Streams>()) {}

// Handlers may outlive the client, since they share `_streams`; the flag that `Disable` sets is
// what tells them to stop.
GrpcClientNetwork::~GrpcClientNetwork() { Disable(); }

void GrpcClientNetwork::Init(const std::string& ip) {
  _streams->_completedStream = false;
  _channel = std::make_unique<RpcChannel>(ip);
  // An id already held in memory wins over the stored one, so a new channel goes on with the
  // running session.
  if (SessionID->empty()) *SessionID = Prefs().GetString(NetworkTcpManager::KeySession);
}

void GrpcClientNetwork::Disable() {
  // First, so that what the cancelled streams report changes nothing.
  _streams->_completedStream = true;
  _channel.reset();
}

void GrpcClientNetwork::SendRequest(std::unique_ptr<SendMetaData> data) {
  // `CallSimple` uses the channel without a check of its own, so the call must stop here.
  if (!_channel) throw MissingError("The client has no channel");
  // Raised even for a null request, so the ids may have gaps; replies need them only to be
  // distinct.
  ++_collerationCallID;
  if (data && data->request) data->request->set_collerationid(_collerationCallID);
  CallSimple(std::move(data));
}

void GrpcClientNetwork::CancelAllRequests() { _pending->CancelAll(); }

void GrpcClientNetwork::Update() {
  if (_channel) {
    if (std::optional<double>& reopensAt = _streams->pushReopensAt; reopensAt && GameTime::RealNow() >= *reopensAt) {
      // Cleared before the opening, so that one due time opens one stream and a refused opening is
      // not tried again each frame.
      reopensAt.reset();
      OpenPushStream();
    }
    WriteTwoWayStream();
  }
  // Most frames have no request waiting, and then cost no action. The action has a reference of its own, because a
  // handler may drop this client.
  if (!_pending->IsEmpty()) NetworkTcpManager::RunInMainThread([pending = _pending] { pending->FailExpired(); });
}

void GrpcClientNetwork::CallStream(const WireMessage* request) {
  if (!request || !_channel) return;
  // A copy, so the caller's message does not get the session id and may change afterwards.
  auto opening = std::make_shared<WireMessage>(*request);
  opening->set_session_id(*SessionID);
  // The older stream stops; what it still hears is passed over.
  if (_streams->pushStream != 0) _channel->Cancel(_streams->pushStream);
  ++_streams->streamStarted;
  // A reopening still due from the older stream would otherwise open a second stream beside this
  // one.
  _streams->pushReopensAt.reset();
  _streams->pushOpening = std::move(opening);
  OpenPushStream();
}

void GrpcClientNetwork::OpenPushStream() {
  // Zero means no stream. Set before the check, so that a refusal leaves no old id behind to be
  // cancelled later.
  _streams->pushStream = 0;
  if (!IsSessionUsable()) {
    ServerLog::SetMessage("stream stopping per server unavailable reason");
    return;
  }
  _streams->pushStream =
      _channel->OpenPushStream(_streams->pushOpening, PushHandlers(_streams, _streams->streamStarted));
}

void GrpcClientNetwork::DoubleSideStreaming() {
  if (!_channel) return;
  if (_streams->twoWayStream != 0) _channel->Cancel(_streams->twoWayStream);
  ++_streams->streamStartedDS;
  OpenTwoWayStream();
}

void GrpcClientNetwork::PushRequestStream(const WireMessage* msg) {
  if (!msg) return;
  auto queued = std::make_shared<WireMessage>(*msg);
  // Stamped when queued, not when written: a message that waits for a stream keeps the session id
  // of this moment.
  queued->set_session_id(*SessionID);
  _requestsDoubleSides.push_back(std::move(queued));
}

void GrpcClientNetwork::OpenTwoWayStream() {
  _streams->twoWayStream = 0;
  // Cleared before the check, so a refused attempt is not repeated on each update.
  _streams->twoWayReopenDue = false;
  if (!IsSessionUsable()) {
    ServerLog::SetMessage("stream stopping per server unavailable reason");
    return;
  }
  _streams->twoWayStream = _channel->OpenTwoWayStream(TwoWayHandlers(_streams, _streams->streamStartedDS));
}

void GrpcClientNetwork::WriteTwoWayStream() {
  if (_streams->twoWayReopenDue) OpenTwoWayStream();
  // The queue is left as it is, so messages pushed before a stream opens, or between two streams,
  // go out on the next one in order.
  if (_streams->twoWayStream == 0) return;
  if (!IsSessionUsable()) {
    ServerLog::SetMessage("stream stopping per server unavailable reason2");
    // Raised before the cancel, so that the old stream's handlers count as outdated and its ending
    // is not taken for a failure that drops the login.
    ++_streams->streamStartedDS;
    _channel->Cancel(std::exchange(_streams->twoWayStream, 0));
    // As after any ending, the stream tries to open again, and gives up while the session stays unusable.
    _streams->twoWayReopenDue = true;
    return;
  }
  for (auto& message : _requestsDoubleSides) _channel->Write(_streams->twoWayStream, std::move(message));
  _requestsDoubleSides.clear();
}

void GrpcClientNetwork::CallSimple(std::unique_ptr<SendMetaData> meta) {
  // `SendRequest` lets a null request through to here, where it ends with a log line and no
  // handler runs.
  if (!meta || !meta->request) {
    ServerLog::SetMessage("Call simple return wigh bug:  meta == null || meta.request == null");
    return;
  }
  // A reference of its own, because `meta` moves into the table before the message is sent.
  const std::shared_ptr<WireMessage> request = meta->request;
  request->set_session_id(*SessionID);
  ServerLog::SetMessage(
      fmt::format("Call request with coll id: {} {}", request->collerationid(), MaskedText(*request)));
  // Must come before `GetAnswer`: the reply arrives by way of another thread and would find no
  // entry if it were quicker than this line.
  _pending->Add(std::move(meta));
  _channel->GetAnswer(request, HandlersFor(_pending));
}

}  // namespace ember
