/// A gRPC channel without transport security, and the one thread on which all its calls are made. This is the game's
/// only use of the library, which is therefore not started until a channel is opened.
#pragma once

#include <cstdint>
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

  /// What a stream hears, on the channel's thread: any number of messages, in order of arrival, then exactly one of the
  /// endings. A stream that is cancelled from this side ends with a failure too.
  struct StreamHandlers {
    std::function<void(protowire::WireMessage message)> onMessage;
    /// The server ended the stream in good order.
    std::function<void()> onClosed;
    std::function<void(const std::string& description)> onFailure;
  };

  /// Names a stream for `Cancel` and `Write`. Never 0.
  using StreamId = std::uint64_t;

  /// `address` is "host:port". Does not wait for a connection.
  explicit RpcChannel(const std::string& address);
  /// Fails the calls and streams that are under way and joins the thread.
  ~RpcChannel();

  /// Returns at once. The call has no deadline.
  void GetAnswer(std::shared_ptr<const protowire::WireMessage> request, CallHandlers handlers);

  /// Opens the stream of what the server pushes. Returns at once.
  StreamId OpenPushStream(std::shared_ptr<const protowire::WireMessage> request, StreamHandlers handlers);
  /// Opens a stream both ways. Messages are written in the order of `Write`, one at a time.
  StreamId OpenTwoWayStream(StreamHandlers handlers);
  /// Does nothing once the stream has ended.
  void Write(StreamId stream, std::shared_ptr<const protowire::WireMessage> message);
  /// Ends the stream, which then reports a failure unless it has ended already.
  void Cancel(StreamId stream);

 private:
  class Worker;

  std::unique_ptr<Worker> _worker;
};

}  // namespace ember
