/// An http, https or file address, taken apart exactly as the HTTP client will read it.
#pragma once

#include <optional>
#include <string>

namespace ember {

struct ParsedUrl {
  /// In lower case.
  std::string scheme;
  std::string host;
  /// Without its escapes.
  std::string path;

  bool IsFile() const { return scheme == "file"; }
  bool IsLoopback() const { return host == "localhost" || host == "127.0.0.1" || host == "[::1]"; }
};

/// Nothing for a malformed address or any other scheme.
std::optional<ParsedUrl> ParseUrl(const std::string& url);

}  // namespace ember
