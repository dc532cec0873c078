/// Clocks that stand still until they are moved.
#pragma once

#include "platform/clocks.h"

namespace ember {

class ManualClocks final : public Clocks {
 public:
  /// Monday, 2025-06-02 12:00:00 UTC.
  static constexpr std::int64_t kStartUnixMilliseconds = 1'748'865'600'000;
  static constexpr std::int64_t kStartUptimeMilliseconds = 3'600'000;

  /// Time passes, for the wall clock and the uptime alike.
  void Advance(double seconds);
  /// The user sets the wall clock; the uptime does not notice.
  void SetUnixMilliseconds(std::int64_t milliseconds);
  void SetUtcOffsetSeconds(int seconds) { _utcOffsetSeconds = seconds; }
  /// The machine starts again: the uptime is 0 and the boot id a new one.
  void Reboot();

  std::int64_t UnixMilliseconds() const override { return _unixAtBoot + Uptime(); }
  int UtcOffsetSeconds(std::int64_t) const override { return _utcOffsetSeconds; }
  std::uint64_t UptimeMilliseconds() const override { return Uptime(); }
  std::string BootId() const override { return "boot-" + std::to_string(_boots); }

 private:
  std::int64_t Uptime() const { return _uptimeNanoseconds / 1'000'000; }

  std::int64_t _unixAtBoot = kStartUnixMilliseconds - kStartUptimeMilliseconds;
  std::int64_t _uptimeNanoseconds = kStartUptimeMilliseconds * 1'000'000;
  int _utcOffsetSeconds = 0;
  int _boots = 1;
};

}  // namespace ember
