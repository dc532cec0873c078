/*
 * Fills in the platform's request structure, with both constructors relying on Post for requests
 * that carry a body.
 */
#include "foundation/web/network_http.h"

namespace ember::NetworkHTTP {

Request::Request(RequestMethod method, std::string url, std::optional<std::string> body) {
  if (method == RequestMethod::GET) {
    www.url = std::move(url);
  } else {
    // The content type depends on whether a body was given, not on its length: an empty but
    // present one is still sent as raw bytes.
    const char* contentType = body ? "application/octet-stream" : kFormContentType;
    www = Post(std::move(url), contentType, std::move(body).value_or(""));
  }
}

Request::Request(std::string method, std::string url, std::string bodyData)
    : Request(RequestMethod::POST, std::move(url),
              bodyData.empty() ? std::nullopt : std::optional(std::move(bodyData))) {
  // Set after the delegated constructor has built the request; the method field itself stays Post,
  // even for a name such as "PUT".
  www.methodName = std::move(method);
}

HttpRequest Post(std::string url, std::string contentType, std::string body) {
  return {.url = std::move(url),
          .method = HttpMethod::Post,
          .headers = {{"Content-Type", std::move(contentType)}},
          .body = std::move(body)};
}

}  // namespace ember::NetworkHTTP
