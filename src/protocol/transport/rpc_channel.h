/// A gRPC channel without transport security, and the one thread on which all its calls are made. This is the game's
/// only use of the library, which is therefore not started until a channel is opened.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "protocol/wire_types.h"

namespace ember {

class RpcChannel final {
 public:
  /// Exactly one of the two is called, on the channel's thread, where both are destroyed too.
  struct CallHandlers {
    std::function<void(protowire::WireMessage reply)> onReply;
    std::function<void(const std::string& description)> onFailure;
  };

  /// `address` is "host:port". Does not wait for a connection.
  explicit RpcChannel(const std::string& address);
  /// Fails the calls that are under way and joins the thread.
  ~RpcChannel();

  /// Returns at once. The call has no deadline.
  void GetAnswer(std::shared_ptr<const protowire::WireMessage> request, CallHandlers handlers);

  // TODO(#10): the push stream and the two-way stream, each as another kind of `Operation`. [session]

 private:
  class Worker;

  std::unique_ptr<Worker> _worker;
};

}  // namespace ember
