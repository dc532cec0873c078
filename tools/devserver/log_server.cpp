/*
 * Takes uploaded logs over HTTPS, answers each with its id, and can refuse the first few. Requests
 * run on the library's threads, so one mutex guards the refusals, the next id and the logs. The
 * listener starts last in its constructor, when all that the handler uses exists, and is stopped
 * and joined before any of it is destroyed.
 */
#include "devserver/log_server.h"

#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "devserver/http_listener.h"
#include "devserver/loopback.h"
#include "platform/host/disk.h"
#include "platform/host/disk_files.h"

namespace ember::devserver {
namespace {

constexpr char kUploadPath[] = "/log/upload";
constexpr char kLogEnding[] = ".log";
constexpr int kSocketTimeoutSeconds = 2;
constexpr int kRefusedStatus = 503;

}  // namespace

class LogServer::Listener final : private httplib::SSLServer {
 public:
  Listener(const LogCertificate& certificate, std::optional<std::string> folder, int wantedPort, int firstId,
           int refusals)
      : httplib::SSLServer(certificate.Certificate(), certificate.Key()),
        _folder(std::move(folder)),
        _next(firstId),
        _refusalsLeft(refusals) {
    if (!is_valid()) throw std::runtime_error("The log service cannot use its certificate");
    Post(kUploadPath, [this](const httplib::Request& request, httplib::Response& response) {
      // With two refusals, the first two uploads get 503 and the third gets the first id. A
      // refused log is neither kept nor numbered.
      if (TakeRefusal()) {
        response.status = kRefusedStatus;
        return;
      }
      response.set_content(std::to_string(Keep(request.body)), "text/plain");
    });
    // One log a connection, so that no client keeps the server from stopping.
    set_keep_alive_max_count(1);
    // Bounds each wait for a stalled client, which would otherwise hold up a worker thread and the
    // stop.
    set_read_timeout(kSocketTimeoutSeconds);
    set_write_timeout(kSocketTimeoutSeconds);
    port = ListenOnLoopback(*this, wantedPort, _thread);
  }

  ~Listener() override {
    stop();
    // Joined here because the members, which a running handler may still use, go right after this
    // body.
    _thread.join();
  }

  std::vector<std::string> TakeLogs() {
    const std::lock_guard lock(_mutex);
    return TakeAll(_logs);
  }

  int port = 0;

 private:
  bool TakeRefusal() {
    const std::lock_guard lock(_mutex);
    if (_refusalsLeft <= 0) return false;
    --_refusalsLeft;
    return true;
  }

  int Keep(const std::string& log) {
    // Held from the search to the write, so that two uploads cannot settle on the same id.
    const std::lock_guard lock(_mutex);
    if (_folder) {
      const std::string& folder = *_folder;
      while (_files.Exists(FileOf(folder, _next))) ++_next;
      // With a next id of 5 and 5.log and 6.log present, the log becomes 7.log, the client hears
      // 7, and the search goes on from 8.
      _files.Write(FileOf(folder, _next), log);
    }
    Remember(_logs, log);
    return _next++;
  }

  static std::string FileOf(const std::string& folder, int id) {
    return fmt::format("{}/{}{}", folder, id, kLogEnding);
  }

  const std::optional<std::string> _folder;
  std::mutex _mutex;
  int _next;
  int _refusalsLeft;
  std::deque<std::string> _logs;
  Disk _disk;
  DiskFiles _files{_disk};
  std::thread _thread;
};

LogServer::LogServer(const LogCertificate& certificate, std::optional<std::string> folder, int port, int firstId,
                     int refusals)
    : _listener(std::make_unique<Listener>(certificate, std::move(folder), port, firstId, refusals)) {}

LogServer::~LogServer() = default;

int LogServer::Port() const { return _listener->port; }

// The host is the loopback address, which a certificate from MakeSelfSigned names besides
// "localhost".
std::string LogServer::UploadUrl() const { return fmt::format("https://{}:{}{}", kLoopback, Port(), kUploadPath); }

std::vector<std::string> LogServer::TakeLogs() { return _listener->TakeLogs(); }

}  // namespace ember::devserver
