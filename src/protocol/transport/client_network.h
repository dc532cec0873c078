/// The owner of the raw socket client (`AsynchronousClient`): it starts the connection on a thread of its own, and
/// closes or restarts it. Nothing in the game makes one.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ember {

class AsynchronousClient;
class SendMetaData;

class ClientNetwork final {
 public:
  struct Host {
    std::string ip;
    std::int32_t port = 0;
  };

  ClientNetwork();
  ~ClientNetwork();

  /// Starts the connection on a background thread.
  void Init(const std::string& hostIp, int hostPort);
  /// Makes the socket client and starts it.
  void Call();
  /// Never true: the socket client never gets that far.
  bool IsInitialized() const;
  /// Connected unless the peer has closed it, or there is no socket.
  static bool SocketConnected(int socket);

  /// A request on an unconnected socket fails with "socket is inactive", on the main thread.
  void SendRequest(std::unique_ptr<SendMetaData> meta);
  void CheckReconnect();
  void Update();
  /// Closes the socket and ends the background thread.
  void Exit();
  /// Closes the socket and connects anew.
  void ResetSocket();

 private:
  void JoinThread();

  std::thread thread;
  Host host;
  /// Guards the client, which the background thread makes.
  mutable std::mutex _lock;
  std::unique_ptr<AsynchronousClient> asyncClient;
};

}  // namespace ember
