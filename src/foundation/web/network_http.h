/// Builds requests. The caller adds its headers to `www` and sends it with `SendHttp`.
#pragma once

#include <optional>
#include <string>

#include "platform/http_client.h"

namespace ember::NetworkHTTP {

enum class RequestMethod { GET, POST };

struct Request {
  /// A GET ignores the body. A POST uploads it raw, and without one posts an empty form.
  Request(RequestMethod method, std::string url, std::optional<std::string> body);
  /// As a POST, under another method's name; an empty body counts as none.
  Request(std::string method, std::string url, std::string bodyData);

  HttpRequest www;
};

inline constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

HttpRequest Post(std::string url, std::string contentType, std::string body);

}  // namespace ember::NetworkHTTP
