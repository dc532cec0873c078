/*
 * Answers requests from a table or passes them to the real client, and lets either kind of answer
 * appear only in `Deliver`. `Send` makes an `Exchange` that the caller's `Transfer` owns, while
 * `_underWay` merely watches it. Dropping the transfer therefore ends the exchange, and with it
 * any real request inside.
 */
#include "platform/headless/scripted_http.h"

#include <chrono>
#include <thread>

#include "engine/core/error.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kRequestsKept = 200;

// Polls until the transfer is done or the deadline has passed; the caller must check which it was.
void Await(const HttpTransfer& transfer, Clock::time_point deadline) {
  constexpr std::chrono::microseconds kPause{100};
  while (!transfer.IsDone() && Clock::now() < deadline) std::this_thread::sleep_for(kPause);
}

}  // namespace

struct ScriptedHttp::Exchange {
  std::string url;
  double secondsLeft = 0;
  /// Null when the answer is scripted.
  std::unique_ptr<HttpTransfer> real;
  float progress = 0;
  std::optional<HttpResponse> response;
};

class ScriptedHttp::Transfer final : public HttpTransfer {
 public:
  explicit Transfer(std::shared_ptr<Exchange> exchange) : _exchange(std::move(exchange)) {}

  bool IsDone() const override { return _exchange->response.has_value(); }
  float Progress() const override { return _exchange->progress; }
  const HttpResponse& Response() const override {
    const std::optional<HttpResponse>& response = _exchange->response;
    if (!response) throw MissingError("The request has no response yet");
    return *response;
  }

 private:
  std::shared_ptr<Exchange> _exchange;
};

std::unique_ptr<HttpTransfer> ScriptedHttp::Send(HttpRequest request) {
  auto exchange = std::make_shared<Exchange>(Exchange{.url = request.url, .secondsLeft = request.timeoutSeconds});
  // Chosen once, at sending: an answer given later for this address doesn't reach a request that
  // is already really under way. The request is copied here because the original moves into
  // `_requests` below.
  if (!_answers.contains(request.url)) exchange->real = _real.Send(request);
  _underWay.push_back(exchange);

  if (_requests.size() == kRequestsKept) _requests.pop_front();
  _requests.push_back(std::move(request));
  return std::make_unique<Transfer>(std::move(exchange));
}

void ScriptedHttp::Deliver() {
  // Clears out exchanges whose transfer is gone or that have their answer. The loop below relies
  // on it: it dereferences `lock()` unchecked, so no transfer may be destroyed while it runs.
  std::erase_if(_underWay, [](const std::weak_ptr<Exchange>& weak) { return weak.expired() || weak.lock()->response; });
  if (_underWay.empty()) return;

  // One deadline for all real requests, so that several slow ones together hold a tick back by one
  // tick's length and not by one each.
  const Clock::time_point endOfTick = Clock::now() + std::chrono::microseconds(1'000'000 / kTicksPerSecond);
  for (const std::weak_ptr<Exchange>& weak : _underWay) {
    Exchange& exchange = *weak.lock();
    if (!exchange.real) {
      DeliverScripted(exchange);
      continue;
    }
    // A file is awaited without a deadline, so its answer always comes in this call, however slow
    // the disk.
    Await(*exchange.real, exchange.url.starts_with("file:") ? Clock::time_point::max() : endOfTick);
    if (exchange.real->IsDone()) exchange.response = exchange.real->Response();
    exchange.progress = exchange.real->Progress();
  }
}

void ScriptedHttp::DeliverScripted(Exchange& exchange) const {
  exchange.secondsLeft -= kTickSeconds;
  // `at` finds an entry because scripted exchanges are made only for listed addresses and entries
  // are never removed. An empty entry means the request is held.
  exchange.response = _answers.at(exchange.url);
  if (exchange.response) {
    exchange.progress = 1;
  } else if (exchange.secondsLeft <= 0) {
    // Reached only without an answer, so one given in time for the last tick wins. A held request
    // with 1.5 ticks left survives one call and times out in the second.
    exchange.response = HttpResponse{.networkError = "the request timed out"};
  }
}

}  // namespace ember
