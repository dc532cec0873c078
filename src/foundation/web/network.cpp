/*
 * Wraps transfers in routines that wait frame by frame, report progress and then hand over the
 * result. The static methods leave it to the caller to run the routine, and both WebRequestPost
 * forms end in WebRequest. Request instead queues a bundle download in the task manager, which
 * runs it in its turn. Callbacks for the result are called without a check, so they must not be
 * empty.
 */
#include "foundation/web/network.h"

#include <fmt/format.h>

#include "foundation/log.h"
#include "foundation/web/http.h"
#include "foundation/web/network_http.h"

namespace ember {
namespace {

/// These bundles have no name of the game's own, so they share a folder of the cache.
constexpr std::string_view kCacheName = "requested";

// Holds a bare pointer across frames, so the caller must keep the transfer alive; both callers
// have it as a local of their own routine while they wait. The final 1 is reported after a failure
// too.
Routine Follow(const HttpTransfer* transfer, Network::Progress progress) {
  while (!transfer->IsDone()) {
    if (progress) progress(transfer->Progress());
    co_await NextFrame{};
  }
  if (progress) progress(1);
}

std::string EscapeForForm(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const bool isPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         std::string_view("-._~").find(c) != std::string_view::npos;
    // Works byte by byte, so a space becomes "%20" and a UTF-8 "é" becomes "%C3%A9". The cast
    // keeps bytes above 127 from being formatted as negative numbers.
    escaped += isPlain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return escaped;
}

}  // namespace

Routine Network::WebRequest(HttpRequest request, Progress progress, Response response) {
  const auto transfer = SendHttp(std::move(request));
  co_await Follow(transfer.get(), std::move(progress));
  response(transfer->Response());
}

Routine Network::WebRequestBundle(std::string url, BundleHash hash, Progress progress,
                                  std::function<void(BundleTransfer&)> response) {
  BundleTransfer transfer(BundleCache(kCacheName), std::move(hash), {.url = std::move(url)});
  co_await Follow(&transfer, std::move(progress));
  response(transfer);
}

Routine Network::WebRequestPost(std::string url, const std::map<std::string, std::string>& formFields,
                                Progress progress, Response response) {
  std::vector<std::string> pairs;
  pairs.reserve(formFields.size());
  // The map yields its pairs sorted by name: b=2 and a="x y" give "a=x%20y&b=2".
  for (const auto& [name, value] : formFields) pairs.push_back(EscapeForForm(name) + "=" + EscapeForForm(value));
  // This is a plain function that returns another's routine. The fields are therefore read before
  // it returns, and the caller needn't keep the map alive.
  return WebRequest(
      NetworkHTTP::Post(std::move(url), NetworkHTTP::kFormContentType, fmt::to_string(fmt::join(pairs, "&"))),
      std::move(progress), std::move(response));
}

Routine Network::WebRequestPost(std::string url, std::string data, Progress progress, Response response) {
  return WebRequest(NetworkHTTP::Post(std::move(url), "application/json", std::move(data)), std::move(progress),
                    std::move(response));
}

void Network::Request(std::string url, BundleHash hash, Progress progress,
                      std::function<void(std::shared_ptr<AssetPack>)> response, TaskPriorityEnum priority) {
  auto open = [response = std::move(response)](BundleTransfer& transfer) {
    // A failure is logged but doesn't end the callback, so the response is still called and the
    // requester isn't left waiting.
    if (!transfer.Response().IsSuccess()) {
      Log::MessageWarningFormat("[Netowrk]: error request [{0}]", ErrorText(transfer.Response()));
    }
    const std::optional<BundleArchive> bundle = transfer.TakeBundle();
    response(bundle ? bundle->Open(kCacheName) : nullptr);
  };
  _taskManager.AddTask(WebRequestBundle(std::move(url), std::move(hash), std::move(progress), std::move(open)), {},
                       priority);
}

}  // namespace ember
