/// A request on its way. It ends with exactly one call of `Accept` or `Error`, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "protocol/wire_types.h"

namespace ember {

class SendMetaData {
 public:
  using ErrorHandler = std::function<void(const std::string& text)>;

  explicit SendMetaData(ErrorHandler onError = {}) : error_cb(std::move(onError)) {}
  virtual ~SendMetaData() = default;

  virtual std::string GetDataString() const { return {}; }
  virtual void Accept(const protowire::WireMessage& /*response*/) {}
  virtual void Error(const std::string& err) {
    if (error_cb) error_cb(err);
  }

  /// Shared with the network thread once it has been sent, and only read from then on.
  std::shared_ptr<protowire::WireMessage> request;
  ErrorHandler error_cb;
  /// Below 1, the request waits for ever.
  int WaitTimeSeconds = 0;
  /// The end of the wait, in UTC. Set when the request is sent.
  DateTime dtBreak = DateTime::UnixEpoch();
};

}  // namespace ember
