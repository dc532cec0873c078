/// Real requests. They all run on one background thread, which starts with the first of them. Destroying the client
/// fails the requests that are under way and joins the thread; their transfers stay readable. A client that could
/// not set itself up (no memory, no working TLS library) fails every request at once and runs no thread.
#pragma once

#include <memory>
#include <string>

#include "platform/http_client.h"

namespace ember {

class CurlHttpClient final : public HttpClient {
 public:
  /// HTTPS peers are always verified: against the system's certificates, and also those in `trustedCertificatesFile`.
  explicit CurlHttpClient(std::string trustedCertificatesFile = {});
  ~CurlHttpClient() override;

  /// In place of the file given at construction. Only before the first request: later it throws `std::logic_error`.
  void TrustCertificatesIn(std::string trustedCertificatesFile);

  std::unique_ptr<HttpTransfer> Send(HttpRequest request) override;

 private:
  class Worker;

  std::string _trustedCertificatesFile;
  std::unique_ptr<Worker> _worker;
};

}  // namespace ember
