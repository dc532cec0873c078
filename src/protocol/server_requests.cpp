/*
 * Builds a wire message for each request and hands it to `TorvixCall::Send`, with the caller's
 * plain callback wrapped in a reply handler. Ping and logout take whatever reply comes as success,
 * while linking and log delivery call back only if the reply carries the matching part.
 */
#include "protocol/server_requests.h"

#include "protocol/pellandor.pb.h"
#include "protocol/torvix_call.h"

namespace ember {
namespace {

using protowire::WireMessage;

// An empty callback gives an empty handler, because a wrapper around it would throw
// `std::bad_function_call` when the reply came.
ReplyHandler OnAnyReply(ServerRequests::Done done) {
  if (!done) return {};
  return [done = std::move(done)](const WireMessage&) { done(); };
}

}  // namespace

void ServerRequests::Ping(Done onReply, RequestErrorHandler onError, int waitSeconds) {
  WireMessage request;
  // In protobuf the mutable accessor alone marks the part as present, so the message is a ping
  // even with no field set.
  request.mutable_ping();
  TorvixCall::Send(std::move(request), OnAnyReply(std::move(onReply)), std::move(onError), waitSeconds);
}

void ServerRequests::LogOut(Done onReply, RequestErrorHandler onError, int waitSeconds) {
  WireMessage request;
  request.mutable_logout_request();
  TorvixCall::Send(std::move(request), OnAnyReply(std::move(onReply)), std::move(onError), waitSeconds);
}

void ServerRequests::LinkSocialAccount(const std::string& fbId, Linked onLinked, RequestErrorHandler onError) {
  WireMessage request;
  request.mutable_fb_link_request()->set_fb_id(fbId);
  const auto onReply = [onLinked = std::move(onLinked)](const WireMessage& reply) {
    // Without the second test, a reply lacking this part would read as protobuf's defaults and
    // report account 0.
    if (!onLinked || !reply.has_fb_link_response()) return;
    onLinked(reply.fb_link_response().uid(), reply.fb_link_response().is_new_profile());
  };
  TorvixCall::Send(std::move(request), onReply, std::move(onError));
}

void ServerRequests::SendLog(const ServerErrorReport& report, Done onDelivered, RequestErrorHandler onError) {
  WireMessage request;
  protowire::SendLogRequest& body = *request.mutable_send_log_request();
  body.set_error(report.error);
  body.set_stack_trace(report.stackTrace);
  body.set_replay(report.replay);
  body.set_common(report.common);
  const auto onReply = [onDelivered = std::move(onDelivered)](const WireMessage& reply) {
    if (onDelivered && reply.has_send_log_response()) onDelivered();
  };
  TorvixCall::Send(std::move(request), onReply, std::move(onError));
}

void ServerRequests::SendCommand(std::int64_t id, const std::string& command) {
  WireMessage request;
  request.mutable_rpc_message()->set_id(id);
  request.mutable_rpc_message()->set_command(command);
  TorvixCall::Send(std::move(request), {}, {});
}

}  // namespace ember
