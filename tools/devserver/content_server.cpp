/*
 * Serves files over HTTP on the loopback address and acts out faults on chosen requests. Each
 * request is first admitted, which records it and looks up its fault. Silence and dropped
 * connections act on the socket right there, while other faults wait in a map until the answer is
 * built. Bodies come from memory first and then from the folder. One mutex guards the state that
 * the library's threads share with the public methods, and it is released while a request is kept
 * silent.
 */
#include "devserver/content_server.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>

#include "devserver/http_listener.h"
#include "devserver/loopback.h"

namespace ember::devserver {
namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr int kMethodNotAllowed = 405;
constexpr int kInternalError = 500;
constexpr char kContentType[] = "application/octet-stream";
constexpr int kSocketTimeoutSeconds = 2;
constexpr int kSilencePollMilliseconds = 5;

std::optional<std::string> ReadBelow(const std::string& folder, const std::string& path) {
  // Folding the dots first shows where a path really leads: "/a/../b" becomes "b", while "/../x"
  // still begins with ".." and is refused. A bare "/" leaves nothing and is refused too.
  const auto relative = std::filesystem::path(path).relative_path().lexically_normal();
  if (folder.empty() || relative.empty() || *relative.begin() == "..") return std::nullopt;
  // With an error code, a path that cannot be looked up counts as no file instead of throwing.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(folder / relative, ignored)) return std::nullopt;
  std::ifstream file(folder / relative, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

/// Announces the whole body and sends half of it.
void Truncate(httplib::Response& response, const std::string& body) {
  // The provider runs after the handler has returned, so it holds its own copy of the body. For 10
  // bytes it sends 5, and returning false makes the library give up the rest.
  response.set_content_provider(body.size(), kContentType, [body](std::size_t, std::size_t, httplib::DataSink& sink) {
    sink.write(body.data(), body.size() / 2);
    return false;
  });
}

}  // namespace

class ContentServer::Listener final : private httplib::Server {
 public:
  Listener(std::string folder, int wantedPort) : _folder(std::move(folder)) {
    // Answering before routing covers every path and method without any routes. The handler is set
    // before listening starts, as requests may arrive at once.
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      Answer(request, response);
      return HandlerResponse::Handled;
    });
    port = ListenOnLoopback(*this, wantedPort, _thread);
  }

  ~Listener() override {
    // Must be set before the join: a silent request would otherwise go on waiting, and the
    // server's thread with it.
    _isStopping = true;
    stop();
    _thread.join();
  }

  int port = 0;
  /// Guards the three below.
  std::mutex mutex;
  std::map<std::string, std::string> files;
  FaultTable faults;
  std::deque<std::string> requests;

 private:
  /// Serves one request a connection. Taken over from the library because some faults act on the socket itself.
  bool process_and_close_socket(socket_t socket) override {
    const bool isServed = httplib::detail::process_client_socket(
        socket, kSocketTimeoutSeconds, 0, kSocketTimeoutSeconds, 0, [&](httplib::Stream& stream) {
          bool isClosed = false;
          // The library calls Admit once it has read the request's head and before it routes the
          // request, so a fault can cut the connection before any answer exists.
          return process_request(stream, true, isClosed, [&](httplib::Request& request) { Admit(request, socket); });
        });
    // This override owns the socket and closes it here alone. Admit only shuts it down, so the
    // descriptor stays valid while the library is still using it.
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return isServed;
  }

  void Admit(const httplib::Request& request, socket_t socket) {
    const std::string name = fmt::format("{} {}", request.method, request.path);
    std::unique_lock lock(mutex);
    // Recorded before any fault acts, so dropped and silent requests are listed too.
    Remember(requests, name);
    const std::optional<Fault> fault = faults.Take(name);
    if (!fault) return;

    if (fault->kind == FaultKind::Silence) {
      // If the faults were cleared during the silence, the request goes on and gets its normal
      // answer.
      if (!KeepSilent(socket, lock)) shutdown(socket, SHUT_RDWR);
    } else if (fault->kind == FaultKind::Dropped) {
      shutdown(socket, SHUT_RDWR);
    } else {
      // The library passes the same request object on to Answer, so its address can serve as the
      // key.
      _struck[&request] = *fault;
    }
  }

  /// Returns whether the request is still to be answered.
  bool KeepSilent(socket_t socket, std::unique_lock<std::mutex>& lock) {
    // The count is read only under the lock, which is released for each wait and taken again by
    // the loop's last clause. A count of 3 on entry ends the silence once it reads 4. When false
    // is returned the lock is no longer held, so the caller must not touch guarded state after
    // that.
    for (const int timesCleared = faults.TimesCleared(); faults.TimesCleared() == timesCleared; lock.lock()) {
      lock.unlock();
      // Watches for the client hanging up, not for data. Each wait is short, so that stopping and
      // clearing are noticed within a few milliseconds.
      pollfd hangUp{socket, POLLRDHUP, 0};
      if (_isStopping || poll(&hangUp, 1, kSilencePollMilliseconds) > 0) return false;
    }
    return true;
  }

  // Needs the mutex to be held. An exact path wins over patterns, the first matching pattern in
  // key order wins over later ones, and the folder comes last.
  std::optional<std::string> Find(const std::string& path) const {
    if (const auto exact = files.find(path); exact != files.end()) return exact->second;
    for (const auto& [pattern, body] : files) {
      if (Matches(pattern, path)) return body;
    }
    return ReadBelow(_folder, path);
  }

  void Answer(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex);
    const std::optional<std::string> body = Find(request.path);
    // Taken out before the method is checked, so a refused request leaves no entry behind for a
    // later request at the same address.
    const auto struck = _struck.extract(&request);

    response.status = body ? kOk : kNotFound;
    if (request.method != "GET" && request.method != "HEAD") {
      response.status = kMethodNotAllowed;
    } else if (!struck) {
      if (body) response.set_content(*body, kContentType);
    } else if (const Fault& fault = struck.mapped(); fault.kind == FaultKind::Garbage) {
      // Garbage is sent as a success even where no file exists.
      response.status = kOk;
      response.set_content(std::string(kGarbage), kContentType);
    } else if (fault.kind == FaultKind::Truncated) {
      // A missing body stays a 404, and an empty one has nothing to cut.
      if (body && !body->empty()) Truncate(response, *body);
    } else {
      // A fault without a code of its own answers 500; one with 503 answers 503.
      response.status = fault.code != 0 ? fault.code : kInternalError;
    }
  }

  std::string _folder;
  /// The faults that are still to act on admitted requests. Guarded by `mutex`.
  std::map<const httplib::Request*, Fault> _struck;
  // Atomic because KeepSilent reads it without the mutex.
  std::atomic<bool> _isStopping = false;
  std::thread _thread;
};

ContentServer::ContentServer(std::string folder, int port)
    : _listener(std::make_unique<Listener>(std::move(folder), port)) {}

// Defined here, where Listener is a complete type, as the owning pointer needs to destroy it.
ContentServer::~ContentServer() = default;

// The port is set during construction and not changed afterwards, so it is read without the lock.
std::string ContentServer::Url() const { return fmt::format("http://{}:{}/", kLoopback, _listener->port); }

void ContentServer::Put(std::string path, std::string body) {
  const std::lock_guard lock(_listener->mutex);
  _listener->files[std::move(path)] = std::move(body);
}

void ContentServer::SetFault(std::string pattern, Fault fault) {
  const std::lock_guard lock(_listener->mutex);
  _listener->faults.Add(std::move(pattern), fault);
}

void ContentServer::ClearFaults() {
  const std::lock_guard lock(_listener->mutex);
  _listener->faults.Clear();
}

std::vector<std::string> ContentServer::TakeRequests() {
  const std::lock_guard lock(_listener->mutex);
  return TakeAll(_listener->requests);
}

}  // namespace ember::devserver
