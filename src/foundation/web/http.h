/// Requests, as a routine makes them:
///
///     const auto transfer = SendHttp({.url = url});
///     co_await UntilDone(*transfer);
#pragma once

#include <memory>
#include <string>

#include "engine/routines/waits.h"
#include "platform/http_client.h"

namespace ember {

bool IsNetworkReachable();

std::unique_ptr<HttpTransfer> SendHttp(HttpRequest request);

inline WaitUntil UntilDone(const HttpTransfer& transfer) {
  return WaitUntil([&transfer] { return transfer.IsDone(); });
}

/// Why a request failed.
std::string ErrorText(const HttpResponse& response);

}  // namespace ember
