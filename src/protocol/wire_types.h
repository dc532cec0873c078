/// What a header may know of the wire. The messages themselves are in "protocol/pellandor.pb.h", which only the .cpp
/// files of this folder include.
#pragma once

#include <functional>
#include <string>

namespace protowire {
class ProfileMessage;
class WireMessage;
}  // namespace protowire

namespace ember {

/// Why the server refused a request. A newer server may send other numbers. Failures on this side are `NoError`.
enum class ErrorResponse_ErrorCode {
  NoError = 0,
  NotAuthorized = 1,
  SessionExpired = 2,
  ConnectionError = 3,
  ServerInactive = 4,
  AlreadyAuthorized = 5,
};

using ReplyHandler = std::function<void(const protowire::WireMessage& reply)>;
using RequestErrorHandler = std::function<void(const std::string& text, ErrorResponse_ErrorCode code)>;

}  // namespace ember
