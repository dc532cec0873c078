/*
 * Carries one request through libcurl, from checking it to publishing its answer. The constructor
 * either ends a hopeless request at once or adds its handle to the multi handle; from then on the
 * callbacks fill the shared response while the client's loop drives the transfer. `Finish`,
 * `FailIfSilent` and `Abandon` are the ways it ends later, and all go through `End`, which hands
 * the response to the other thread.
 */
#include "platform/host/curl_exchange.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/strings.h"
#include "platform/host/parsed_url.h"

namespace ember {
namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr long kMaxRedirects = 8;
/// A peer that never stops sending must not use up the memory.
constexpr std::size_t kMaxBodyBytes = std::size_t{512} << 20;

// A line break in a name or value would end the header line early and turn the rest into a line of
// its own.
bool HasLineBreak(const HttpHeaders::value_type& header) {
  return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// The first check that fits decides, and the order matters: the later ones use `url`, and
// `Configure` needs a handle. A request ended here never joins `multi`.
CurlExchange::CurlExchange(CURLM* multi, std::shared_ptr<TransferState> state,
                           const std::string& trustedCertificatesFile)
    : _multi(multi), _state(std::move(state)) {
  const HttpRequest& request = _state->request;
  const std::optional<ParsedUrl> url = ParseUrl(request.url);
  _isFile = url && url->IsFile();
  std::error_code ignored;

  if (!url) {
    End(0, "not an http, https or file address");
  } else if (std::ranges::any_of(request.headers, HasLineBreak)) {
    End(0, "a header holds a line break");
  } else if (!std::ranges::all_of(request.methodName, [](char c) { return c >= 'A' && c <= 'Z'; })) {
    End(0, "not the name of a method");
  } else if (_isFile && request.method == HttpMethod::Post) {
    End(0, "nothing can be posted to a file");
  } else if (_isFile && !std::filesystem::is_regular_file(url->path, ignored)) {
    // A missing file is reported as a server would report a missing page: a 404 without a network
    // error.
    End(kNotFound, {});
  } else if (!_handle) {
    // Out of memory, or the library could not start up.
    End(0, "the request could not be set up");
  } else if (!Configure(trustedCertificatesFile)) {
    End(0, "out of memory for the request's headers");
  } else {
    // The pattern matches every host, so a proxy set for the machine is not asked to reach the
    // machine itself.
    if (url->IsLoopback()) curl_easy_setopt(_handle, CURLOPT_NOPROXY, "*");
    if (curl_multi_add_handle(_multi, _handle) != CURLM_OK) End(0, "the request could not be started");
  }
}

CurlExchange::~CurlExchange() {
  // The handle must leave the multi handle before it is cleaned up. The header list goes last,
  // since libcurl uses the caller's list and makes no copy.
  curl_multi_remove_handle(_multi, _handle);
  curl_easy_cleanup(_handle);
  curl_slist_free_all(_headers);
}

// Finds the exchange through the pointer that `Configure` stored in the handle. That pointer is
// why an exchange must stay at one address.
CurlExchange& CurlExchange::Of(CURL* handle) {
  char* self = nullptr;
  curl_easy_getinfo(handle, CURLINFO_PRIVATE, &self);
  return *reinterpret_cast<CurlExchange*>(self);
}

void CurlExchange::Finish(CURLcode result) {
  if (result == CURLE_OK) {
    _state->progress = 1;
    // Files have no status of their own, so a file that was read counts as 200. An HTTP error such
    // as 500 also arrives here, as a completed transfer with its status.
    End(_isFile ? kOk : HttpStatus(), {});
  } else {
    // The status may well be 200 if the connection broke during the body, so success has to be
    // judged by `networkError` too.
    End(HttpStatus(), curl_easy_strerror(result));
  }
}

// The limit is on silence and not on the whole transfer: with 10 seconds, a download of a minute
// goes on as long as something moves at least every 10. An exchange that is over is left alone,
// because its response may already be in use by the other thread.
void CurlExchange::FailIfSilent() {
  const std::chrono::duration<double> silence = Clock::now() - _lastHeard;
  if (!IsOver() && silence.count() > _state->request.timeoutSeconds) End(HttpStatus(), "the request timed out");
}

void CurlExchange::Abandon() {
#if CURL_AT_LEAST_VERSION(7, 87, 0)
  curl_easy_setopt(_handle, CURLOPT_QUICK_EXIT, 1L);
#endif
  if (!IsOver()) End(0, "the request was cancelled");
}

// Sets up the handle before it joins the multi handle. libcurl keeps bare pointers to the header
// list and the body, so both must outlive the transfer; the body does so inside `_state`. Signals
// are off because the transfer runs on a background thread, and redirects may lead only to http or
// https, never to a local file.
bool CurlExchange::Configure(const std::string& trustedCertificatesFile) {
  const HttpRequest& request = _state->request;
  const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(_handle, option, value); };

  set(CURLOPT_PRIVATE, this);
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  if (!trustedCertificatesFile.empty()) set(CURLOPT_CAINFO, trustedCertificatesFile.c_str());

  for (const auto& [name, value] : request.headers) {
    std::string line = name;
    line.append(": ").append(value);
    // A failed append leaves the list as it was, still ours to free, and the request must not go without the line.
    curl_slist* longer = curl_slist_append(_headers, line.c_str());
    if (!longer) return false;
    _headers = longer;
  }
  set(CURLOPT_HTTPHEADER, _headers);
  // Changes only the word that is sent. Whether a body is sent or expected still follows from
  // `request.method` below.
  if (!request.methodName.empty()) set(CURLOPT_CUSTOMREQUEST, request.methodName.c_str());
  if (request.method == HttpMethod::Head) set(CURLOPT_NOBODY, 1L);
  if (request.method == HttpMethod::Post) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    set(CURLOPT_POSTFIELDS, request.body.data());
  }

  set(CURLOPT_HEADERFUNCTION, &OnHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  return true;
}

// `isDone` must be set last: from that moment the other thread may read the response, and nothing
// here may write to it any more.
void CurlExchange::End(int status, std::string networkError) {
  _state->response.status = status;
  _state->response.networkError = std::move(networkError);
  _state->isDone = true;
}

int CurlExchange::HttpStatus() const {
  // libcurl writes a `long` through this pointer, so the type must not be narrowed. It stays 0 if
  // no response has come.
  long status = 0;
  curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

// Called for each header line, the status line included. Names are stored in lower case and
// repeated headers are all kept. The split is at the first colon, so a value may hold colons of
// its own; the blank line at the end has none and is skipped.
std::size_t CurlExchange::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
  CurlExchange& exchange = *static_cast<CurlExchange*>(self);
  exchange._lastHeard = Clock::now();
  HttpHeaders& headers = exchange._state->response.headers;
  const std::string_view line(data, size);
  if (line.starts_with("HTTP/")) {
    // The answer after a redirection starts afresh.
    headers.clear();
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(ToLower(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size;
}

std::size_t CurlExchange::OnBody(char* data, std::size_t, std::size_t size, void* self) {
  std::string& body = static_cast<CurlExchange*>(self)->_state->response.body;
  // Taking fewer bytes than offered makes libcurl abort the transfer with a write error, which
  // then reaches `Finish`.
  if (body.size() + size > kMaxBodyBytes) return 0;
  body.append(data, size);
  return size;
}

int CurlExchange::OnProgress(void* self, curl_off_t toReceive, curl_off_t received, curl_off_t, curl_off_t sent) {
  CurlExchange& exchange = *static_cast<CurlExchange*>(self);
  // libcurl calls this even when nothing moves, so only a changed total counts as a sign of life.
  // Bytes sent count as well, which keeps a long upload from being taken for silence.
  if (std::exchange(exchange._bytesMoved, received + sent) != received + sent) exchange._lastHeard = Clock::now();
  // The expected size is 0 while unknown; progress then stays as it was until `Finish` sets it to
  // 1. With 250 of 1000 bytes it is 0.25.
  if (toReceive > 0) exchange._state->progress = static_cast<float>(received) / static_cast<float>(toReceive);
  return 0;
}

}  // namespace ember
