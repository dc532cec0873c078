/*
 * Runs HTTP requests on one background thread and lets the caller poll for the answers. `Send`
 * starts the worker when first needed, queues a shared `TransferState` and returns a transfer that
 * reads the same state. The worker's loop turns queued states into exchanges, drives them all
 * through one multi handle and drops those that are over. Only the queue needs the mutex; the rest
 * is shared through the atomics in the state.
 */
#include "platform/host/curl_http_client.h"

#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/error.h"
#include "platform/host/curl_exchange.h"

namespace ember {
namespace {

/// How often requests under way are checked for silence and cancellation.
constexpr int kBusyPollMilliseconds = 20;
// Can be long because both a new request and the destructor wake the poll.
constexpr int kIdlePollMilliseconds = 60'000;
constexpr std::string_view kNoNetworkError = "the network could not be set up";

class CurlTransfer final : public HttpTransfer {
 public:
  explicit CurlTransfer(std::shared_ptr<TransferState> state) : _state(std::move(state)) {}
  // Only raises a flag. The worker sees it on its next round and drops the exchange, while the
  // shared state lives until both sides have let go of it.
  ~CurlTransfer() override { _state->isCancelled = true; }

  bool IsDone() const override { return _state->isDone; }
  float Progress() const override { return _state->progress; }
  const HttpResponse& Response() const override {
    // Before `isDone` is set the background thread may still be writing the response, so it must
    // not be handed out.
    if (!IsDone()) throw MissingError("The request has no response yet");
    return _state->response;
  }

 private:
  std::shared_ptr<TransferState> _state;
};

}  // namespace

class CurlHttpClient::Worker final {
 public:
  explicit Worker(std::string trustedCertificatesFile) : _trustedCertificatesFile(std::move(trustedCertificatesFile)) {
    _isLibraryUp = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (_isLibraryUp) _multi = curl_multi_init();
    // Short of memory, or of a working TLS library, there is nothing for a thread to run: every request fails at once.
    if (_multi) _thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    if (_thread.joinable()) {
      // The flag goes up before the wake-up, so the thread finds it when the poll returns. The
      // join must come before the clean-up, because the thread's exchanges still use `_multi`.
      _isStopping = true;
      curl_multi_wakeup(_multi);
      _thread.join();
    }
    if (_multi) curl_multi_cleanup(_multi);
    if (_isLibraryUp) curl_global_cleanup();
  }

  void Submit(std::shared_ptr<TransferState> state) {
    // There is no thread to take the request, so it is failed right here on the caller's thread.
    if (!_multi) {
      state->response.networkError = kNoNetworkError;
      state->isDone = true;
      return;
    }
    const std::lock_guard lock(_mutex);
    _submitted.push_back(std::move(state));
    curl_multi_wakeup(_multi);
  }

 private:
  void Run() {
    while (!_isStopping) {
      StartSubmitted();
      Advance();
      curl_multi_poll(_multi, nullptr, 0, _exchanges.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
    }
    // Requests queued since the last round are taken in once more, so that they too are ended and
    // no transfer is left waiting for ever. The exchanges are destroyed here, while `_multi` still
    // exists.
    StartSubmitted();
    for (CurlExchange& exchange : _exchanges) exchange.Abandon();
    _exchanges.clear();
  }

  void StartSubmitted() {
    // Built in place in a list, whose elements never move, because libcurl holds pointers to each
    // exchange.
    for (auto& state : TakeSubmitted()) _exchanges.emplace_back(_multi, std::move(state), _trustedCertificatesFile);
  }

  std::vector<std::shared_ptr<TransferState>> TakeSubmitted() {
    const std::lock_guard lock(_mutex);
    // Takes the whole queue in one go, so the lock is not held while exchanges are set up and
    // `Submit` hardly has to wait.
    return std::exchange(_submitted, {});
  }

  // Finished transfers are recorded before silence is checked, so an answer that arrived in this
  // round is not failed as late. Removal comes last, since the messages refer to handles that the
  // exchanges own.
  void Advance() {
    int count = 0;
    curl_multi_perform(_multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
      if (message->msg == CURLMSG_DONE) CurlExchange::Of(message->easy_handle).Finish(message->data.result);
    }
    for (CurlExchange& exchange : _exchanges) exchange.FailIfSilent();
    _exchanges.remove_if([](const CurlExchange& exchange) { return exchange.IsOver(); });
  }

  const std::string _trustedCertificatesFile;
  bool _isLibraryUp = false;
  /// Null when the requests' machinery could not be set up.
  CURLM* _multi = nullptr;
  /// Only the background thread touches these.
  std::list<CurlExchange> _exchanges;

  std::mutex _mutex;
  std::vector<std::shared_ptr<TransferState>> _submitted;
  std::atomic<bool> _isStopping = false;
  std::thread _thread;
};

CurlHttpClient::CurlHttpClient(std::string trustedCertificatesFile)
    : _trustedCertificatesFile(std::move(trustedCertificatesFile)) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::TrustCertificatesIn(std::string trustedCertificatesFile) {
  // The worker copies the path when it is made, so a later change would have no effect on it.
  if (_worker) throw std::logic_error("the certificates to trust are chosen before the first request");
  _trustedCertificatesFile = std::move(trustedCertificatesFile);
}

std::unique_ptr<HttpTransfer> CurlHttpClient::Send(HttpRequest request) {
  if (!_worker) _worker = std::make_unique<Worker>(_trustedCertificatesFile);
  auto state = std::make_shared<TransferState>();
  state->request = std::move(request);
  // Passes a copy of the pointer, because the transfer below needs the same state.
  _worker->Submit(state);
  return std::make_unique<CurlTransfer>(std::move(state));
}

}  // namespace ember
