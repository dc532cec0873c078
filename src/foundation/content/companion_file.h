/// The text that lies beside a bundle on the server, for a game whose manifest has no entry for that bundle. Only its
/// sixth line is read: "    Hash: <32 digits>".
#pragma once

#include <string>
#include <string_view>

namespace ember {

struct BundlePropertiesVersion;

class CompanionFile final {
 public:
  static std::string PathFor(const std::string& bundlePath) { return bundlePath + ".manifest"; }

  static std::string Write(std::string_view bundleName, const BundlePropertiesVersion& build);
  /// Empty when the text has none.
  static std::string ReadHashText(std::string_view text);
};

}  // namespace ember
