/*
 * Holds the sent requests and ends them by reply, by timeout or by a cancel pass. All three go
 * through `TakeFirst`, which searches afresh from the oldest request, so no iterator is held while
 * a handler changes the list.
 */
#include "protocol/transport/pending_requests.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "protocol/main_thread_queue.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"

namespace ember {
namespace {

std::int64_t IdOf(const SendMetaData& meta) { return meta.request->collerationid(); }
bool HasDeadline(const SendMetaData& meta) { return meta.WaitTimeSeconds >= 1; }

}  // namespace

void PendingRequests::Add(std::unique_ptr<SendMetaData> meta) {
  // Without a deadline `dtBreak` stays at the epoch, long past, so `FailExpired` has to check
  // `HasDeadline` first.
  if (HasDeadline(*meta)) meta->dtBreak = DateTime::UtcNow() + TimeSpan::FromSeconds(meta->WaitTimeSeconds);
  _ResponseQueue.push_back(std::move(meta));
}

std::unique_ptr<SendMetaData> PendingRequests::Take(std::int64_t id) {
  return TakeFirst([id](const SendMetaData& meta) { return IdOf(meta) == id; });
}

void PendingRequests::FailExpired() {
  const auto isExpired = [](const SendMetaData& meta) {
    return HasDeadline(meta) && meta.dtBreak < DateTime::UtcNow();
  };
  while (const auto meta = TakeFirst(isExpired)) meta->Error("time left for request");
}

void PendingRequests::CancelAll() {
  MainThreadQueue& queue = Service<MainThreadQueue>();
  // `_isCancelling` is not atomic, so the thread check must come first.
  if (queue.IsMainThread() && _isCancelling) return;
  // Only the caller that turns the flag from false to true queues a pass.
  if (_startCancelRequests.exchange(true)) return;
  // The captured pointer keeps the list alive until the pass has run.
  queue.Run([self = shared_from_this()] { self->RunCancelPass(); });
}

std::unique_ptr<SendMetaData> PendingRequests::TakeFirst(const std::function<bool(const SendMetaData&)>& isWanted) {
  const auto found = std::ranges::find_if(_ResponseQueue, [&](const auto& meta) { return isWanted(*meta); });
  if (found == _ResponseQueue.end()) return nullptr;
  std::unique_ptr<SendMetaData> meta = std::move(*found);
  _ResponseQueue.erase(found);
  return meta;
}

void PendingRequests::RunCancelPass() {
  // Cleared first: a request that a handler sends may fail before this pass is over, and needs a pass of its own.
  _startCancelRequests = false;
  _isCancelling = true;
  ServerLog::SetMessage(fmt::format("Cancel all requests: {}", _ResponseQueue.size()));
  // Ids rise in sending order, so the last one bounds the pass: with 201 to 203 pending, a request
  // 204 sent by a handler is left alone.
  const std::int64_t lastId = _ResponseQueue.empty() ? 0 : IdOf(*_ResponseQueue.back());
  try {
    while (const auto meta = TakeFirst([lastId](const SendMetaData& next) { return IdOf(next) <= lastId; })) {
      ServerLog::SetMessage(fmt::format("Cancel request colleration: {}", IdOf(*meta)));
      meta->Error(fmt::format("Cancel request. Unknown error. colleration: {}", IdOf(*meta)));
    }
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("CancelAllRequests: {}", error.what()));
  }
  _isCancelling = false;
}

}  // namespace ember
