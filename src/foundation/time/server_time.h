/// The clock of every cooldown, daily reward and event: `ServerTime::SharedInstance()->Now()`.
///
/// It takes the device's time once and goes on by the uptime, also from one run to the next, so setting the device's
/// clock moves nothing until the device restarts. What is carried between runs is kept in 32-bit floats, and may be a
/// minute off.
///
/// Give it a node of its own: that outlives its scene, until a newer clock takes over.
#pragma once

#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/scene/behaviour.h"

namespace ember {

class ServerTime final : public Behaviour {
 public:
  static constexpr DateTime Epoch = DateTime::UnixEpoch();
  static constexpr const char* PrefsKeyLastUptime = "LastUptime";
  static constexpr const char* PrefsKeyLastNow = "LastNow";
  static constexpr const char* PrefsKeyLastBootId = "LastBootId";

  /// Absent until a clock has been created.
  static Ref<ServerTime> SharedInstance();

  /// UTC.
  DateTime Now();
  void Init();

  /// In milliseconds.
  static std::uint64_t Time_GetDeviceUptime();
  /// Cuts towards zero.
  static std::int64_t ToUnixTimeMs(DateTime timestamp);
  static DateTime FromUnixTimeMs(std::int64_t timestampMs);

 private:
  void OnCreate() override;
  void OnPause(bool isPaused) override;

  DateTime _now;
  std::uint64_t _uptime = 0;
  bool _inited = false;
};

}  // namespace ember
