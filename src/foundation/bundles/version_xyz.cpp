/*
 * Cuts a version text at its first two points and parses the pieces into the three numbers.
 */
#include "foundation/bundles/version_xyz.h"

#include "engine/core/error.h"
#include "engine/core/strings.h"

namespace ember {

void VersionXYZ::GetVersionXYZ(std::string_view ver) {
  const auto parse = [ver](std::string_view part) {
    const std::optional<int> number = ParseNumber<int>(part);
    if (!number) throw DataError(fmt::format("\"{}\" is not a version", ver));
    return *number;
  };

  const std::size_t first = ver.find('.');
  if (first == std::string_view::npos) return;
  x = parse(ver.substr(0, first));

  const std::size_t second = ver.find('.', first + 1);
  if (second == std::string_view::npos) return;
  // For "1.10.3" the points are at 1 and 4, so the length 4 - 1 - 1 = 2 takes "10".
  y = parse(ver.substr(first + 1, second - first - 1));
  z = parse(ver.substr(second + 1));
}

}  // namespace ember
