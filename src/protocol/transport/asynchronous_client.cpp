/*
 * Connects a TCP socket, reads it on a thread of its own and cuts the bytes at the end marker.
 * Each read passes through `ReceiveCallback`, which adds to the bytes held over and lets
 * `PrepareReadyMessages` take the complete messages off the front. `StateObject` belongs to the
 * receiver thread alone, while the pending queue is shared with an action on the main thread under
 * its own lock.
 */
#include "protocol/transport/asynchronous_client.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/core.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/date_time.h"
#include "engine/core/engine_log.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/transport/client_network.h"
#include "protocol/transport/send_meta_data.h"

namespace ember {
namespace {

constexpr std::size_t kMarkerSize = sizeof(AsynchronousClient::CHECK_END);

std::array<std::uint8_t, kMarkerSize> LittleEndianBytes(std::int64_t value) {
  std::array<std::uint8_t, kMarkerSize> bytes{};
  // Unsigned, so that the right shift brings in zeros. For `CHECK_END` the first byte out is BC
  // and the last is 00, whatever the byte order of the machine.
  auto bits = static_cast<std::uint64_t>(value);
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(bits & 0xFFU);
    bits >>= 8U;
  }
  return bytes;
}

// Owns the list that `getaddrinfo` allocates and frees it on every way out of `StartClient`,
// exceptions included. Copying is off because two owners would free the list twice.
struct AddressList {
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;
  AddressList() = default;
  ~AddressList() {
    if (first) freeaddrinfo(first);
  }

  addrinfo* first = nullptr;
};

/// The address that `StartClient` uses, or an error.
const addrinfo& ChooseAddress(const AddressList& addresses, const std::string& hostIp) {
  const std::size_t wanted = hostIp == "127.0.0.1" ? 1 : 0;
  // Counts the addresses passed, so it holds the length of the list when the loop finds nothing:
  // with `wanted` 1 and a single address it ends at 1, and the error reports 1.
  std::size_t index = 0;
  for (const addrinfo* address = addresses.first; address; address = address->ai_next, ++index) {
    if (index == wanted) return *address;
  }
  throw std::runtime_error(fmt::format("The name service gave {} addresses for {}", index, hostIp));
}

}  // namespace

struct AsynchronousClient::PendingQueue {
  std::mutex _lock;
  std::vector<std::unique_ptr<SendMetaData>> _ResponseQueue;
};

AsynchronousClient::AsynchronousClient() : _pending(std::make_shared<PendingQueue>()) {}

AsynchronousClient::~AsynchronousClient() { Exit(); }

void AsynchronousClient::StartClient(const std::string& hostIp, int hostPort) {
  // Stored before anything can fail, so `ReStartClient` can repeat the attempt.
  ip = hostIp;
  port = hostPort;
  try {
    CloseSocket();
    addrinfo hints{};
    // The family stays open, so IPv4 and IPv6 addresses may both come; naming the socket type
    // keeps an address from being listed once for each type.
    hints.ai_socktype = SOCK_STREAM;
    AddressList addresses;
    if (const int error = getaddrinfo(hostIp.c_str(), nullptr, &hints, &addresses.first); error != 0) {
      throw std::runtime_error(fmt::format("{} does not resolve: {}", hostIp, gai_strerror(error)));
    }
    const addrinfo& chosen = ChooseAddress(addresses, hostIp);
    // Non-blocking, so `connect` returns at once, as a rule with `EINPROGRESS`, which counts below
    // as a connection begun.
    client = socket(chosen.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (client < 0) throw std::runtime_error(fmt::format("No socket: {}", std::strerror(errno)));

    sockaddr_storage target{};
    std::memcpy(&target, chosen.ai_addr, chosen.ai_addrlen);
    // The lookup named no service, so the addresses carry no port. It goes in here in network byte
    // order, in the field that belongs to the address family.
    const auto portBits = htons(static_cast<std::uint16_t>(hostPort));
    if (chosen.ai_family == AF_INET6) {
      reinterpret_cast<sockaddr_in6&>(target).sin6_port = portBits;
    } else {
      reinterpret_cast<sockaddr_in&>(target).sin_port = portBits;
    }
    // The connection goes on by itself; its completion is not waited for.
    if (connect(client, reinterpret_cast<const sockaddr*>(&target), chosen.ai_addrlen) == 0 || errno == EINPROGRESS) {
      ConnectCallback();
    }
  } catch (const std::exception& error) {
    ServerLog::SetMessage(error.what());
    EngineLog::Message("CancelAllRequests: Start Client exception");
  }
}

void AsynchronousClient::Exit() {
  // Closing comes first because it ends a `recv` that waits on this socket; a join before it could
  // wait without end.
  CloseSocket();
  if (_receiver.joinable()) _receiver.join();
}

void AsynchronousClient::CloseSocket() {
  if (client < 0) return;
  if (shutdown(client, SHUT_RDWR) != 0) fmt::print(stderr, "shutdown: {}\n", std::strerror(errno));
  if (close(client) != 0) fmt::print(stderr, "close: {}\n", std::strerror(errno));
  // Marks the socket as closed, so a second call, as from the destructor after `Exit`, does
  // nothing.
  client = -1;
}

void AsynchronousClient::Receive(int socket) {
  ServerLog::SetMessage("Start Receive", true);
  // Assigning to a `std::thread` that is still joinable would terminate the program, so the
  // earlier chain must end first.
  if (_receiver.joinable()) _receiver.join();
  _receiver = std::thread([this, socket] {
    StateObject state;
    state.workSocket = socket;
    for (;;) {
      const ssize_t count = recv(state.workSocket, state.buffer.data(), state.buffer.size(), 0);
      if (count < 0) {
        ServerLog::SetMessage(fmt::format("receive fail: {}", std::strerror(errno)), true);
        return;
      }
      if (!ReceiveCallback(state, static_cast<std::size_t>(count))) return;
    }
  });
}

bool AsynchronousClient::ReceiveCallback(StateObject& state, std::size_t count) {
  ServerLog::SetMessage("ReceiveCallback", true);
  if (!IsInitialized) {
    ServerLog::SetMessage("Is Not Initialized", true);
    return false;
  }
  try {
    // Taken before the new bytes go in, to tell where the last search ended. With 10 bytes held
    // over the new search starts at 3, with 5 at 0.
    const int before = static_cast<int>(state.bytes.size());
    state.bytes.insert(state.bytes.end(), state.buffer.begin(),
                       state.buffer.begin() + static_cast<std::ptrdiff_t>(count));
    // A marker that began in the last read begins at most seven bytes before its end.
    const int start = std::max(0, before - static_cast<int>(kMarkerSize - 1));
    std::vector<Bytes> ready;
    PrepareReadyMessages(start, state.bytes, ready);
    for (const Bytes& message : ready) ProcessReadyMessage(message);
  } catch (const std::exception& error) {
    ServerLog::SetMessage(error.what());
  }
  // When the peer closes, `recv` gives 0: nothing is added, the socket is readable with no bytes
  // waiting, and the answer is false, which ends the chain.
  return ClientNetwork::SocketConnected(state.workSocket);
}

int AsynchronousClient::CheckEndInAllMessage(int startIndex, const Bytes& bytes, std::int64_t checkEnd) {
  if (bytes.size() < kMarkerSize) return -1;
  const auto marker = LittleEndianBytes(checkEnd);
  const auto from = bytes.begin() + std::max(0, startIndex);
  if (from >= bytes.end()) return -1;
  const auto found = std::search(from, bytes.end(), marker.begin(), marker.end());
  return found == bytes.end() ? -1 : static_cast<int>(found - bytes.begin());
}

void AsynchronousClient::PrepareReadyMessages(int startIndex, Bytes& bytes, std::vector<Bytes>& ready) {
  ready.clear();
  // Only the first search may skip ahead. A cut moves the rest to the front, so the next one
  // starts at 0.
  for (int end = CheckEndInAllMessage(startIndex, bytes, CHECK_END); end != -1;
       end = CheckEndInAllMessage(0, bytes, CHECK_END)) {
    // The cut lies behind the marker. With 3 payload bytes, the marker and 2 more bytes, the
    // marker is found at 3, the cut is at 11, and the 2 bytes wait for the next read.
    const auto cut = bytes.begin() + end + static_cast<std::ptrdiff_t>(kMarkerSize);
    ready.emplace_back(bytes.begin(), cut);
    bytes.erase(bytes.begin(), cut);
  }
}

void AsynchronousClient::Update() {
  try {
    NetworkTcpManager::RunInMainThread([pending = _pending] {
      const std::lock_guard lock(pending->_lock);
      auto& queue = pending->_ResponseQueue;
      const auto isExpired = [](const auto& meta) {
        // A wait below 1 sets no limit, so such a request stays however old it is.
        return meta->WaitTimeSeconds >= 1 && meta->dtBreak < DateTime::UtcNow();
      };
      // Searches from the start after each removal, because `erase` invalidates the iterators
      // behind it.
      for (auto found = std::ranges::find_if(queue, isExpired); found != queue.end();
           found = std::ranges::find_if(queue, isExpired)) {
        // Taken out of the queue before the erase, so the request lives until its `Error` has
        // returned.
        const std::unique_ptr<SendMetaData> meta = std::move(*found);
        queue.erase(found);
        meta->Error("time left for request");
      }
    });
  } catch (const std::exception& error) {
    EngineLog::Error(error.what());
  }
}

}  // namespace ember
