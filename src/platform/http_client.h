/// HTTP, HTTPS and file:// requests. None blocks the caller, and each ends, at the latest with its time-out.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ember {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Head, Post };

struct HttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  HttpHeaders headers;
  std::string body;
  /// How long the peer may stay silent.
  double timeoutSeconds = 10;
  /// In capitals. When set, it is sent in place of the name of `method`, which still decides about the body.
  std::string methodName;
};

struct HttpResponse {
  /// 0 when no answer came. A file:// address answers 200 or 404.
  int status = 0;
  /// Why no whole answer came; empty when one did.
  std::string networkError;
  /// Names are in lower case.
  HttpHeaders headers;
  std::string body;

  bool IsSuccess() const { return networkError.empty() && status >= 200 && status < 300; }
};

/// A request under way, to be polled from the main thread. Dropping it cancels it.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;
  virtual bool IsDone() const = 0;
  /// Of the download, from 0 to 1.
  virtual float Progress() const = 0;
  /// Only once it is done.
  virtual const HttpResponse& Response() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::unique_ptr<HttpTransfer> Send(HttpRequest request) = 0;
};

}  // namespace ember
