#include "protocol/network_tcp_manager.h"

#include <cstdint>
#include <limits>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "foundation/content/content_paths.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "protocol/main_thread_queue.h"
#include "protocol/server_log.h"
#include "protocol/transport/grpc_client_network.h"
#include "protocol/transport/send_meta_data.h"

namespace ember {

NetworkTcpManager::NetworkTcpManager() = default;
NetworkTcpManager::~NetworkTcpManager() = default;

std::string NetworkTcpManager::GetUID() { return Prefs().GetString(KeySecret); }
void NetworkTcpManager::SetUID(const std::string& uid) { Prefs().SetString(KeySecret, uid); }

bool NetworkTcpManager::IsMainThread() { return Service<MainThreadQueue>().IsMainThread(); }

void NetworkTcpManager::RunInMainThread(std::function<void()> action) {
  Service<MainThreadQueue>().Run(std::move(action));
}

void NetworkTcpManager::Call(std::unique_ptr<SendMetaData> data) {
  const Ref<NetworkTcpManager> manager = *sharedInstance;
  if (!CurrentPlatform().GetDevice().IsNetworkReachable()) {
    data->Error("internet is invalid");
  } else if (!manager || !manager->ClientIsValid()) {
    data->Error("client is invalid");
  } else {
    manager->_grpcClient->SendRequest(std::move(data));
  }
}

void NetworkTcpManager::Connect(const std::string& host, int port) {
  Disconnect();
  if (IsBlank(host) || port <= 0 || port > std::numeric_limits<std::uint16_t>::max()) return;
  const std::string address = fmt::format("{}:{}", host, port);
  _grpcClient = std::make_unique<GrpcClientNetwork>();
  _grpcClient->Init(address);
  ServerLog::SetMessage("Init GRPC Client: " + address);
}

void NetworkTcpManager::Disconnect() {
  if (!_grpcClient) return;
  _grpcClient->Disable();
  _grpcClient.reset();
  ServerLog::SetMessage("Channel closed");
}

bool NetworkTcpManager::ClientIsValid() const { return _grpcClient && _grpcClient->IsInitialized(); }

void NetworkTcpManager::NeedAuthorize() {
  ServerLog::SetMessage("CancelAllRequests: Need Auth");
  if (_grpcClient) _grpcClient->CancelAllRequests();
  _needToAuth = true;
  _isAuthorized = false;
}

void NetworkTcpManager::OnCreate() {
  if (const Ref<NetworkTcpManager> old = std::exchange(*sharedInstance, this)) old->GetNode().Destroy();
  // The first entry also makes the main-thread queue, here, before any other thread can ask for it.
  ServerLog::SetMessage("Session manager created");
  GetNode().MakePersistent();
  *ContentPaths::IsDevContent = Contexts::IsDevContent();
  // TODO(#10): fetch the server's address and `Connect` once the terms are accepted. [session]
}

void NetworkTcpManager::OnUpdate() {
  Service<MainThreadQueue>().Drain();
  if (ClientIsValid()) _grpcClient->Update();
  // TODO(#10): the login and the ping, which set `_isAuthorized`, `_blockFlush` and `_checkDevices`. [session]
}

void NetworkTcpManager::OnDisable() { Disconnect(); }

}  // namespace ember
