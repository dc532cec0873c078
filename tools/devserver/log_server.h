/// The log service: takes the logs that testers send from the game, over HTTPS on the loopback interface, at
/// POST /log/upload, and answers each with its number, counted from the first one. Given a folder, each log is kept
/// there as "N.log". The first uploads can be refused, with the status 503 and nothing kept, so that a game's failed
/// upload can be seen and made again. It listens from its construction to its destruction and may be used from any
/// thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/log_certificate.h"

namespace ember::devserver {

class LogServer final {
 public:
  static constexpr int kFirstId = 42;

  /// Port 0 takes a free one. Throws when it cannot listen.
  explicit LogServer(const LogCertificate& certificate, std::optional<std::string> folder = std::nullopt, int port = 0,
                     int firstId = kFirstId, int refusals = 0);
  ~LogServer();

  int Port() const;
  /// "https://127.0.0.1:<port>/log/upload"
  std::string UploadUrl() const;

  /// The logs since the last call, oldest first.
  std::vector<std::string> TakeLogs();

 private:
  class Listener;

  std::unique_ptr<Listener> _listener;
};

}  // namespace ember::devserver
