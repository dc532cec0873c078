/*
 * Makes an `AsynchronousClient` on a background thread and publishes it under `_lock`; until then
 * the other methods find no client and do nothing or fail the request. `Exit` and `ResetSocket`
 * first wait for that thread, then work on the client under the lock.
 */
#include "protocol/transport/client_network.h"

#include <memory>

#include <poll.h>
#include <sys/ioctl.h>

#include "engine/core/engine_log.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/transport/asynchronous_client.h"
#include "protocol/transport/send_meta_data.h"

namespace ember {
namespace {

constexpr int kPollMilliseconds = 1;

}  // namespace

ClientNetwork::ClientNetwork() = default;

ClientNetwork::~ClientNetwork() { Exit(); }

void ClientNetwork::Init(const std::string& hostIp, int hostPort) {
  try {
    host = {hostIp, hostPort};
    // Ends an earlier start first, since a joinable thread may not be assigned over.
    JoinThread();
    thread = std::thread([this] { Call(); });
    ServerLog::SetMessage("Create client network thread.");
  } catch (const std::exception& error) {
    ServerLog::SetMessage(error.what());
  }
}

void ClientNetwork::Call() {
  try {
    auto started = std::make_unique<AsynchronousClient>();
    // Resolving the name may take long, so it runs before the lock is taken, and `Update` need not
    // wait for it.
    started->StartClient(host.ip, host.port);
    const std::lock_guard lock(_lock);
    asyncClient = std::move(started);
  } catch (const std::exception& error) {
    ServerLog::SetMessage(error.what());
  }
}

bool ClientNetwork::IsInitialized() const {
  const std::lock_guard lock(_lock);
  return asyncClient && asyncClient->IsInitialized;
}

bool ClientNetwork::SocketConnected(int socket) {
  if (socket < 0) return false;
  pollfd watched{socket, POLLIN, 0};
  // A time-out, a failed poll or no readable data all count as connected; only a readable socket
  // is looked at further.
  if (poll(&watched, 1, kPollMilliseconds) <= 0 || (watched.revents & POLLIN) == 0) return true;
  int available = 0;
  // Readable with 0 bytes waiting is how a close by the peer shows itself.
  return ioctl(socket, FIONREAD, &available) == 0 && available > 0;
}

void ClientNetwork::SendRequest(std::unique_ptr<SendMetaData> meta) {
  std::unique_lock lock(_lock);
  if (asyncClient && SocketConnected(asyncClient->client)) {
    asyncClient->Send(*meta);
    return;
  }
  // `CheckReconnect` takes the same mutex, which is not recursive, so holding it further would
  // deadlock.
  lock.unlock();
  // A lambda that holds a `unique_ptr` cannot be copied; the shared pointer keeps the action
  // copyable.
  std::shared_ptr<SendMetaData> failed = std::move(meta);
  NetworkTcpManager::RunInMainThread([failed] { failed->Error("socket is inactive"); });
  CheckReconnect();
}

void ClientNetwork::CheckReconnect() {
  const std::lock_guard lock(_lock);
  try {
    if (!asyncClient || asyncClient->_startReconnect) return;
    if (const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance) manager->NeedAuthorize();
    asyncClient->StartClient(host.ip, host.port);
    asyncClient->IsInitialized = false;
    asyncClient->_startReconnect = true;
  } catch (const std::exception& error) {
    EngineLog::Error(error.what());
  }
}

void ClientNetwork::Update() {
  const std::lock_guard lock(_lock);
  if (asyncClient) asyncClient->Update();
}

void ClientNetwork::Exit() {
  // Joined without the lock, because `Call` needs it to finish; the other order could deadlock.
  JoinThread();
  const std::lock_guard lock(_lock);
  if (!asyncClient) return;
  asyncClient->IsInitialized = false;
  asyncClient->Exit();
}

void ClientNetwork::ResetSocket() {
  JoinThread();
  const std::lock_guard lock(_lock);
  if (!asyncClient) return;
  asyncClient->IsInitialized = false;
  asyncClient->_startReconnect = true;
  asyncClient->Exit();
  asyncClient->ReStartClient();
}

void ClientNetwork::JoinThread() {
  if (thread.joinable()) thread.join();
}

}  // namespace ember
