/// The one entry of every request to the game server. Outside this folder, use the ready requests of `ServerRequests`.
#pragma once

#include "protocol/wire_types.h"

namespace ember {

class TorvixCall final {
 public:
  /// Runs exactly one of the handlers, on the main thread, unless the run ends first; either may be empty. Without a
  /// network or a server the error handler runs before `Send` returns, so it must not send again directly. A wait of 0
  /// means no time-out.
  static void Send(protowire::WireMessage req, ReplyHandler cb, RequestErrorHandler error, int waitTimeSeconds = 0);

 private:
  class ProtoSendMetaData;
};

}  // namespace ember
