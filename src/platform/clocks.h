/// The machine's clocks. Game time is not among them: it is counted in ticks.
#pragma once

#include <cstdint>
#include <string>

namespace ember {

class Clocks {
 public:
  virtual ~Clocks() = default;

  /// The wall clock, which the user can move: milliseconds since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t UnixMilliseconds() const = 0;
  /// How far local time is ahead of UTC at an instant.
  virtual int UtcOffsetSeconds(std::int64_t unixMilliseconds) const = 0;
  /// Since the machine was started, sleep included.
  virtual std::uint64_t UptimeMilliseconds() const = 0;
  /// Differs after every start of the machine.
  virtual std::string BootId() const = 0;
};

}  // namespace ember
