/*
 * Passes requests and the question of reachability on to the current platform, and puts failures
 * into words.
 */
#include "foundation/web/http.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace ember {

bool IsNetworkReachable() { return CurrentPlatform().GetDevice().IsNetworkReachable(); }

std::unique_ptr<HttpTransfer> SendHttp(HttpRequest request) {
  return CurrentPlatform().GetHttp().Send(std::move(request));
}

// A network error takes precedence over the status. Without one, status 404 gives "HTTP 404" and
// status 0 "unknown error".
std::string ErrorText(const HttpResponse& response) {
  if (!response.networkError.empty()) return response.networkError;
  return response.status != 0 ? fmt::format("HTTP {}", response.status) : "unknown error";
}

}  // namespace ember
