/// The records of the player's data that come with constants. A timer's `etaTime` is the instant of the game clock at
/// which it ends; it is idle while that equals `DataConst`.
#pragma once

#include <array>

#include "engine/core/date_time.h"

namespace ember {

/// How many of the thresholds the coins have passed.
struct CoinsLevelComponent {
  static constexpr std::array<int, 4> Levels{500, 1000, 10'000, 100'000};

  int value = 0;
};

struct LivesCooldownComponent {
  /// The base date, 1970-01-01, from which saved instants are counted.
  static constexpr DateTime DataConst = DateTime::UnixEpoch();
  /// The same date, for comparing with the device's local time.
  static constexpr DateTime DataConstNoUTC = DataConst;
  static constexpr TimeSpan LifeCooldownTime = TimeSpan::FromTicks(20 * TimeSpan::kTicksPerMinute);

  DateTime etaTime;
};

struct FreeDailyCoinsCooldownComponent {
  static constexpr DateTime DataConst = LivesCooldownComponent::DataConst;

  DateTime etaTime;
};

/// The end of the player's first day.
struct StartTimeComponent {
  static constexpr DateTime DataConst = LivesCooldownComponent::DataConst;
  static constexpr TimeSpan OverTime = TimeSpan::FromTicks(24 * TimeSpan::kTicksPerHour);

  DateTime etaTime;
};

struct WheelAfterClaimCooldownComponent {
  static constexpr DateTime DataConst = LivesCooldownComponent::DataConst;
  static constexpr TimeSpan WheelAfterClaimCooldownTime = TimeSpan::FromTicks(15 * TimeSpan::kTicksPerMinute);

  DateTime etaTime;
};

/// A period of endless lives or boosters. A grant replaces it with the granted `LifeCooldownTime`; the system that
/// reacts to that moves `etaTime`, at most `InfLifeLimit` ahead.
struct InfiniteCooldown {
  static constexpr DateTime DataConst = LivesCooldownComponent::DataConst;
  static constexpr TimeSpan InfLifeLimit = TimeSpan::FromTicks(100 * TimeSpan::kTicksPerHour);

  TimeSpan LifeCooldownTime;
  DateTime etaTime;
};

using InfiniteLivesCooldownComponent = InfiniteCooldown;
using InfinitePreBooster1CooldownComponent = InfiniteCooldown;
using InfinitePreBooster2CooldownComponent = InfiniteCooldown;
using InfinitePreBooster3CooldownComponent = InfiniteCooldown;

}  // namespace ember
