/// Serves content over HTTP, GET and HEAD, on the loopback interface only. It listens from its construction to its
/// destruction and may be used from any thread.
///
///     devserver::ContentServer server;
///     server.Put("/settings/version.api", "1.0.0");
///     server.SetFault("GET /bundles/*", {devserver::FaultKind::Truncated});
///     settings.contentUrl = server.Url();
///
/// A request is named by its method, a blank and its decoded path without the query: "HEAD /bundles/rewards".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devserver/fault.h"

namespace ember::devserver {

class ContentServer final {
 public:
  /// Serves the files below `folder`, if one is given. Port 0 takes a free one. Throws when it cannot listen.
  explicit ContentServer(std::string folder = {}, int port = 0);
  ~ContentServer();

  /// "http://127.0.0.1:<port>/"
  std::string Url() const;

  /// Serves `body` at `path`, which begins with a slash, in place of the folder's file. A "*" stands for any text.
  void Put(std::string path, std::string body);

  /// Strikes the requests whose name matches `pattern`: "GET /a/b", "* /a/b", "*".
  void SetFault(std::string pattern, Fault fault);
  /// Requests that are being met with silence get their answers now.
  void ClearFaults();

  /// The names of the requests since the last call, oldest first.
  std::vector<std::string> TakeRequests();

 private:
  class Listener;

  std::unique_ptr<Listener> _listener;
};

}  // namespace ember::devserver
