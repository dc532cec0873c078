#include "platform/headless/manual_clocks.h"

#include <cmath>

namespace ember {

void ManualClocks::Advance(double seconds) {
  // Rounding up makes sixty ticks a whole second and not a hair less.
  _uptimeNanoseconds += static_cast<std::int64_t>(std::ceil(seconds * 1e9));
}

void ManualClocks::SetUnixMilliseconds(std::int64_t milliseconds) { _unixAtBoot = milliseconds - Uptime(); }

void ManualClocks::Reboot() {
  _unixAtBoot = UnixMilliseconds();
  _uptimeNanoseconds = 0;
  ++_boots;
}

}  // namespace ember
