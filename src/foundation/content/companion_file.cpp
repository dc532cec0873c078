/*
 * Writes and reads the companion text by line position, so a line added or moved above the hash in
 * `Write` must be matched in `kHashLine`.
 */
#include "foundation/content/companion_file.h"

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "foundation/content/bundles_config.h"

namespace ember {

std::string CompanionFile::Write(std::string_view bundleName, const BundlePropertiesVersion& build) {
  return fmt::format("Bundle: {}\nVersion: {}\nTarget: {}\nArchive:\n    Size: {}\n    Hash: {}\n", bundleName,
                     build.versionBundle, build.targetAppVersion, build.size, build.hash);
}

std::string CompanionFile::ReadHashText(std::string_view text) {
  constexpr std::size_t kHashLine = 5;
  constexpr std::size_t kMostBytesRead = 4096;
  const std::vector<std::string> lines = Split(text.substr(0, kMostBytesRead), '\n');
  if (lines.size() <= kHashLine) return {};
  // "    Hash: ab12" splits at the colon, and the trimmed second part, "ab12", is the result. A
  // line with no colon gives an empty text.
  const std::vector<std::string> fields = Split(lines[kHashLine], ':');
  return fields.size() > 1 ? std::string(Trim(fields[1])) : std::string();
}

}  // namespace ember
