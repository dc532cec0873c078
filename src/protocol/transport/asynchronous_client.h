/// A client of the game server over a plain TCP socket, which cuts what it receives into messages at an eight-byte end
/// marker. It goes no further: it neither completes its connection nor sends, and the messages it cuts go nowhere. The
/// game speaks to its server over gRPC, and nothing makes one of these.
///
/// The byte stream is a sequence of messages, each a payload of any length followed by the marker, the eight bytes of
/// `CHECK_END` least significant first. Nothing escapes the marker: its first occurrence ends a message, and a cut
/// message keeps its marker.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ember {

class SendMetaData;

/// The state of one receive chain.
struct StateObject {
  static constexpr std::size_t BufferSize = 4096;

  int workSocket = -1;
  std::array<std::uint8_t, BufferSize> buffer{};
  /// Received and not yet cut, oldest first.
  std::vector<std::uint8_t> bytes;
};

/// A socket and the request whose send on it has completed. Nothing sends, so nothing makes one.
struct SendCallbackParams {
  SendCallbackParams(int socket, std::shared_ptr<SendMetaData> meta) : socket(socket), meta(std::move(meta)) {}

  int socket;
  std::shared_ptr<SendMetaData> meta;
};

class AsynchronousClient final {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// BC B6 AD DE 58 4D F4 00, least significant first.
  static constexpr std::int64_t CHECK_END = 68764938405787324;

  AsynchronousClient();
  ~AsynchronousClient();

  /// Resolves the name and begins to connect. "127.0.0.1" takes the second address that the name service gives.
  void StartClient(const std::string& hostIp, int hostPort);
  void ReStartClient() { StartClient(ip, port); }
  /// Shuts the socket down both ways and closes it; ends the receive chain.
  void Exit();

  /// Starts the receive chain on a thread of its own.
  void Receive(int socket);
  /// One step of the chain, once `count` bytes have arrived in the state's buffer. Returns whether to read on.
  bool ReceiveCallback(StateObject& state, std::size_t count);

  /// Where the first marker begins at or after `startIndex`, or -1.
  static int CheckEndInAllMessage(int startIndex, const Bytes& bytes, std::int64_t checkEnd);
  /// Cuts every complete message off the front of `bytes` into `ready`, which it empties first.
  static void PrepareReadyMessages(int startIndex, Bytes& bytes, std::vector<Bytes>& ready);

  /// Hands the time-out sweep of the pending requests to the main thread.
  void Update();

  // What it would do with a connection. None does anything.
  void ConnectCallback() {}
  void Send(const SendMetaData& /*meta*/) {}
  void SendCallback() {}
  void ResponseError() {}
  void ResponseAccept() {}
  void ProcessReadyMessage(const Bytes& /*message*/) {}
  void CancelAllRequests() {}
  void SendSampleData() {}

  int client = -1;
  std::string ip;
  std::int32_t port = 0;
  /// Nothing ever sets it.
  std::atomic<bool> IsInitialized = false;
  /// Set from the start and never cleared, so no reconnect is ever started.
  std::atomic<bool> _startReconnect = true;

 private:
  void CloseSocket();

  /// The pending requests for the time-out sweep, which nothing adds to. Shared with the sweep, which may run after the
  /// client is gone.
  struct PendingQueue;

  std::shared_ptr<PendingQueue> _pending;
  std::thread _receiver;
};

}  // namespace ember
