/*
 * Reads the time, time zone and boot id from the operating system afresh at each call.
 */
#include "platform/host/system_clocks.h"

#include <ctime>
#include <fstream>

namespace ember {
namespace {

std::int64_t Milliseconds(clockid_t clock) {
  timespec time{};
  ::clock_gettime(clock, &time);
  // 5 s and 250,000,000 ns give 5250.
  return std::int64_t{time.tv_sec} * 1000 + time.tv_nsec / 1'000'000;
}

}  // namespace

std::int64_t SystemClocks::UnixMilliseconds() const { return Milliseconds(CLOCK_REALTIME); }

// The offset holds for the given instant, so daylight saving counts; it is positive east of
// Greenwich.
int SystemClocks::UtcOffsetSeconds(std::int64_t unixMilliseconds) const {
  const std::time_t instant = unixMilliseconds / 1000;
  std::tm local{};
  ::tzset();
  return ::localtime_r(&instant, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

// CLOCK_BOOTTIME also counts time spent suspended.
std::uint64_t SystemClocks::UptimeMilliseconds() const { return Milliseconds(CLOCK_BOOTTIME); }

std::string SystemClocks::BootId() const {
  std::string id;
  // An unreadable file leaves `id` empty.
  std::ifstream("/proc/sys/kernel/random/boot_id") >> id;
  return id;
}

}  // namespace ember
