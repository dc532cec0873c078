// The part of `NetworkHelper` that fetches files from the content server.

#include "engine/core/engine_log.h"
#include "engine/engine.h"
#include "foundation/coroutine_helper.h"
#include "foundation/web/http.h"
#include "persistence/network_helper.h"
#include "platform/clocks.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr float kRetrySeconds = 1;

// `FetchOnce` reports through this struct: either `deliver` is set, or `error` says why not.
struct Attempt {
  /// Empty when the attempt failed.
  NetworkHelper::Delivery deliver;
  std::string error;
  // Set only when a successful response arrived and the parser threw, which separates bad content
  // from a failed transfer.
  bool isUnreadable = false;
};

std::uint64_t Uptime() { return CurrentPlatform().GetClocks().UptimeMilliseconds(); }

// Only parsing runs inside the `try`. Delivery is left to `Fetch`, so an exception from the
// receiver is not mistaken for an unreadable file.
Attempt Read(const HttpResponse& response, const NetworkHelper::Parser& parse) {
  if (!response.IsSuccess()) return {.error = ErrorText(response)};
  try {
    return {.deliver = parse(response.body)};
  } catch (const std::exception& error) {
    return {.error = error.what(), .isUnreadable = true};
  }
}

// `attempt` must outlive the wait; `Fetch` keeps it in its own coroutine frame while it awaits
// this routine.
Routine FetchOnce(std::string path, NetworkHelper::Parser parse, std::optional<TimeSpan> limit, Attempt* attempt) {
  if (!IsNetworkReachable()) {
    attempt->error = "No Internet Connection. Exit request.";
    co_return;
  }
  const std::uint64_t sent = Uptime();
  const auto transfer = SendHttp({.url = std::move(path)});
  co_await WaitUntil([&] {
    // Without a limit only the end of the transfer stops the wait. With a limit of 5 seconds and a
    // start at 12000, it also stops once the uptime reaches 17000.
    return transfer->IsDone() || (limit && static_cast<double>(Uptime() - sent) >= limit->TotalMilliseconds());
  });
  // The transfer is asked first, so one that finishes just as the limit passes still counts.
  if (transfer->IsDone()) {
    *attempt = Read(transfer->Response(), parse);
  } else {
    attempt->error = "the request timed out";
  }
}

NetworkHelper::Parser AsText(NetworkHelper::TextHandler action) {
  // The text is copied into the closure because delivery happens after `FetchOnce` and its
  // transfer have ended.
  return [action = std::move(action)](const std::string& text) { return [action, text] { action(text); }; };
}

}  // namespace

void NetworkHelper::GetCDNDataString(std::string path, TextHandler action, TextHandler fail, bool tryForInfinity) {
  Start(GetCDNDataIEnumString(std::move(path), std::move(action), std::move(fail), tryForInfinity));
}

Routine NetworkHelper::GetCDNDataIEnumString(std::string path, TextHandler action, TextHandler fail,
                                             bool tryForInfinity) {
  return Fetch(std::move(path), AsText(std::move(action)), std::move(fail), tryForInfinity, std::nullopt);
}

void NetworkHelper::GetCDNDocument(std::string path, Parser parse, TextHandler fail, bool tryForInfinity) {
  Start(Fetch(std::move(path), std::move(parse), std::move(fail), tryForInfinity, std::nullopt));
}

void NetworkHelper::Start(Routine request) { CoroutineHelper::Instance().StartRoutine(std::move(request)); }

// With `tryForInfinity` the loop ends only by delivering and `fail` is never called; without it
// there is a single attempt.
Routine NetworkHelper::Fetch(std::string path, Parser parse, TextHandler fail, bool tryForInfinity,
                             std::optional<TimeSpan> limit) {
  bool hasWarned = false;
  while (true) {
    Attempt attempt;
    co_await FetchOnce(path, parse, limit, &attempt);
    if (attempt.deliver) {
      attempt.deliver();
      co_return;
    }
    // The flag is exchanged only for unreadable content, so a file that stays bad is logged once
    // rather than on every retry.
    if (attempt.isUnreadable && !std::exchange(hasWarned, true)) {
      EngineLog::Warning("A settings file was refused: " + attempt.error);
    }
    if (!tryForInfinity) {
      if (fail) fail(attempt.error);
      co_return;
    }
    co_await Seconds{kRetrySeconds};
  }
}

}  // namespace ember
