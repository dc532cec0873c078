/// One request and its answer, as the HTTP client's background thread handles it.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include <curl/curl.h>

#include "platform/http_client.h"

namespace ember {

/// What the two threads share. `response` belongs to the background thread until `isDone` is set.
struct TransferState {
  HttpRequest request;
  HttpResponse response;
  std::atomic<float> progress = 0;
  std::atomic<bool> isDone = false;
  std::atomic<bool> isCancelled = false;
};

class CurlExchange final {
 public:
  /// A request that cannot be made is done at once. Any other joins `multi`.
  CurlExchange(CURLM* multi, std::shared_ptr<TransferState> state, const std::string& trustedCertificatesFile);
  CurlExchange(const CurlExchange&) = delete;
  CurlExchange& operator=(const CurlExchange&) = delete;
  ~CurlExchange();

  static CurlExchange& Of(CURL* handle);

  bool IsOver() const { return _state->isDone || _state->isCancelled; }
  void Finish(CURLcode result);
  void FailIfSilent();
  /// Fails it without waiting for a name look-up that may be stuck.
  void Abandon();

 private:
  using Clock = std::chrono::steady_clock;

  /// False if the memory for the headers ran out.
  bool Configure(const std::string& trustedCertificatesFile);
  void End(int status, std::string networkError);
  int HttpStatus() const;

  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);
  static int OnProgress(void* self, curl_off_t toReceive, curl_off_t received, curl_off_t, curl_off_t sent);

  CURLM* _multi;
  std::shared_ptr<TransferState> _state;
  CURL* _handle = curl_easy_init();
  curl_slist* _headers = nullptr;
  bool _isFile = false;
  curl_off_t _bytesMoved = 0;
  Clock::time_point _lastHeard = Clock::now();
};

}  // namespace ember
