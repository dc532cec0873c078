/*
 * Packs a request with its two handlers into one `SendMetaData` and gives it to
 * `NetworkTcpManager::Call`. The transport later ends it through `Accept` with a reply or through
 * `Error` with a failure. A reply that carries an error code goes through both, so the caller's
 * error handler gets the code and its name.
 */
#include "protocol/torvix_call.h"

#include <fmt/core.h>

#include "engine/core/type_name.h"
#include "protocol/message_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/transport/send_meta_data.h"

namespace ember {

class TorvixCall::ProtoSendMetaData final : public SendMetaData {
 public:
  ProtoSendMetaData(protowire::WireMessage message, ReplyHandler onReply, RequestErrorHandler onError, int waitSeconds)
      : cb(std::move(onReply)), override_error_cb(std::move(onError)) {
    // Shared because the transport stamps its ids on this same message, and `Error` later reads
    // the correlation id from it.
    request = std::make_shared<protowire::WireMessage>(std::move(message));
    WaitTimeSeconds = waitSeconds;
  }

  std::string GetDataString() const override { return MaskedText(*request); }

  void Accept(const protowire::WireMessage& response) override {
    ServerLog::SetMessage(
        fmt::format("Receive Message with Colleration ID: {}; {}", response.collerationid(), MaskedText(response)));
    const auto code = static_cast<ErrorResponse_ErrorCode>(response.error().type());
    if (code == ErrorResponse_ErrorCode::NoError) {
      if (cb) cb(response);
      return;
    }
    const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance;
    if (code == ErrorResponse_ErrorCode::NotAuthorized && manager) manager->NeedAuthorize();
    // Kept in a field because `Error` takes only a text. A failure without a reply, such as a
    // time-out, leaves it at `NoError`, so an error handler must not read that value as success.
    server_error_type = code;
    Error(EnumName(code));
  }

  void Error(const std::string& err) override {
    ServerLog::SetMessage(fmt::format("Response Error. Coll ID: {} {}", request->collerationid(), err));
    if (override_error_cb) {
      override_error_cb(err, server_error_type);
    } else {
      ServerLog::SetMessage("override_error_cb is null");
    }
  }

 private:
  ReplyHandler cb;
  RequestErrorHandler override_error_cb;
  ErrorResponse_ErrorCode server_error_type = ErrorResponse_ErrorCode::NoError;
};

void TorvixCall::Send(protowire::WireMessage req, ReplyHandler cb, RequestErrorHandler error, int waitTimeSeconds) {
  NetworkTcpManager::Call(
      std::make_unique<ProtoSendMetaData>(std::move(req), std::move(cb), std::move(error), waitTimeSeconds));
}

}  // namespace ember
