/// Requests of a headless run. An address can be given a ready answer; the others are really fetched.
///
/// No answer comes before the next tick. Ready answers and files come exactly then, so runs repeat. While a real server
/// is being waited for, ticks take their real time, so the game's own time-outs mean what they do on a desktop.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/curl_http_client.h"

namespace ember {

class ScriptedHttp final : public HttpClient {
 public:
  /// From now on requests for `url` get this answer, also those that are being held.
  void Answer(std::string url, HttpResponse response) { _answers[std::move(url)] = std::move(response); }
  /// Requests for `url` stay under way until it is given an answer or they time out.
  void Hold(std::string url) { _answers[std::move(url)] = std::nullopt; }
  /// For the requests that are really made; see `CurlHttpClient::TrustCertificatesIn`.
  void TrustCertificatesIn(std::string file) { _real.TrustCertificatesIn(std::move(file)); }
  /// The latest requests, oldest first.
  const std::deque<HttpRequest>& Requests() const { return _requests; }

  /// Completes what is due. Called before each tick.
  void Deliver();

  std::unique_ptr<HttpTransfer> Send(HttpRequest request) override;

 private:
  struct Exchange;
  class Transfer;

  void DeliverScripted(Exchange& exchange) const;

  CurlHttpClient _real;
  std::map<std::string, std::optional<HttpResponse>> _answers;
  std::deque<HttpRequest> _requests;
  std::vector<std::weak_ptr<Exchange>> _underWay;
};

}  // namespace ember
