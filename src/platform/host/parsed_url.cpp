/*
 * Splits an address with libcurl's own URL parser and accepts three schemes.
 */
#include "platform/host/parsed_url.h"

#include <memory>

#include <curl/curl.h>

namespace ember {
namespace {

std::string PartOf(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, CURLU_URLDECODE) != CURLUE_OK) return {};
  // libcurl allocated the text, so curl_free has to release it, also if making the string throws.
  const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
  return text;
}

}  // namespace

std::optional<ParsedUrl> ParseUrl(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  // Without flags libcurl does not guess a missing scheme, so "example.com/a" is refused.
  if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;

  ParsedUrl parsed{.scheme = PartOf(handle.get(), CURLUPART_SCHEME),
                   .host = PartOf(handle.get(), CURLUPART_HOST),
                   .path = PartOf(handle.get(), CURLUPART_PATH)};
  if (parsed.scheme != "http" && parsed.scheme != "https" && !parsed.IsFile()) return std::nullopt;
  return parsed;
}

}  // namespace ember
