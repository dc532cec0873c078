/// The clocks of this machine.
#pragma once

#include "platform/clocks.h"

namespace ember {

class SystemClocks final : public Clocks {
 public:
  std::int64_t UnixMilliseconds() const override;
  int UtcOffsetSeconds(std::int64_t unixMilliseconds) const override;
  std::uint64_t UptimeMilliseconds() const override;
  std::string BootId() const override;
};

}  // namespace ember
