/// The requests that have been sent and have not ended, in the order of sending. A request is taken off the list before
/// its handler runs, so it ends once, and the handler may send, cancel or disconnect. Main thread only, but for
/// `CancelAll`.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/transport/send_meta_data.h"

namespace ember {

class PendingRequests final : public std::enable_shared_from_this<PendingRequests> {
 public:
  /// Starts the wait of a numbered request.
  void Add(std::unique_ptr<SendMetaData> meta);
  /// Null when no request with this correlation id is pending.
  std::unique_ptr<SendMetaData> Take(std::int64_t id);

  bool IsEmpty() const { return _ResponseQueue.empty(); }
  /// Fails the requests whose wait is over.
  void FailExpired();
  /// Fails every request: at once on the main thread, else in the next frame. Does nothing while such a pass is due or
  /// running. Requests that the handlers send stay pending, as do those behind a handler that throws.
  void CancelAll();

 private:
  std::unique_ptr<SendMetaData> TakeFirst(const std::function<bool(const SendMetaData&)>& isWanted);
  void RunCancelPass();

  std::vector<std::unique_ptr<SendMetaData>> _ResponseQueue;
  std::atomic<bool> _startCancelRequests = false;
  bool _isCancelling = false;
};

}  // namespace ember
