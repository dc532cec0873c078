#include "protocol/transport/grpc_client_network.h"

#include <fmt/core.h>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "protocol/message_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/transport/pending_requests.h"
#include "protocol/transport/rpc_channel.h"

namespace ember {
namespace {

void AdoptSession(const protowire::WireMessage& reply) {
  std::string& session = *GrpcClientNetwork::SessionID;
  if (!reply.session_id().empty()) session = reply.session_id();
  if (!session.empty()) Prefs().SetString(NetworkTcpManager::KeySession, session);
}

void Deliver(PendingRequests& pending, const protowire::WireMessage& reply) {
  const std::unique_ptr<SendMetaData> meta = pending.Take(reply.collerationid());
  if (!meta) {
    ServerLog::SetMessage(fmt::format("not found request with coll id: {}", reply.collerationid()));
    return;
  }
  AdoptSession(reply);
  meta->Accept(reply);
}

/// These run on the network thread.
RpcChannel::CallHandlers HandlersFor(const std::shared_ptr<PendingRequests>& pending) {
  const auto onReply = [pending](protowire::WireMessage reply) {
    NetworkTcpManager::RunInMainThread([pending, reply = std::move(reply)] { Deliver(*pending, reply); });
  };
  const auto onFailure = [pending](const std::string& description) {
    ServerLog::SetMessage("simple fail: " + description);
    NetworkTcpManager::RunInMainThread([] { EngineLog::Message("CancelAllRequests: CallSimple exception"); });
    pending->CancelAll();
  };
  return {onReply, onFailure};
}

}  // namespace

GrpcClientNetwork::GrpcClientNetwork() : _pending(std::make_shared<PendingRequests>()) {}

GrpcClientNetwork::~GrpcClientNetwork() = default;

void GrpcClientNetwork::Init(const std::string& ip) {
  _channel = std::make_unique<RpcChannel>(ip);
  if (SessionID->empty()) *SessionID = Prefs().GetString(NetworkTcpManager::KeySession);
}

void GrpcClientNetwork::Disable() { _channel.reset(); }

void GrpcClientNetwork::SendRequest(std::unique_ptr<SendMetaData> data) {
  if (!_channel) throw MissingError("The client has no channel");
  ++_collerationCallID;
  if (data && data->request) data->request->set_collerationid(_collerationCallID);
  CallSimple(std::move(data));
}

void GrpcClientNetwork::CancelAllRequests() { _pending->CancelAll(); }

void GrpcClientNetwork::Update() {
  // The action has a reference of its own, because a handler may drop this client.
  NetworkTcpManager::RunInMainThread([pending = _pending] { pending->FailExpired(); });
}

void GrpcClientNetwork::CallSimple(std::unique_ptr<SendMetaData> meta) {
  if (!meta || !meta->request) {
    ServerLog::SetMessage("Call simple return wigh bug:  meta == null || meta.request == null");
    return;
  }
  const std::shared_ptr<protowire::WireMessage> request = meta->request;
  request->set_session_id(*SessionID);
  ServerLog::SetMessage(
      fmt::format("Call request with coll id: {} {}", request->collerationid(), MaskedText(*request)));
  _pending->Add(std::move(meta));
  _channel->GetAnswer(request, HandlersFor(_pending));
}

}  // namespace ember
