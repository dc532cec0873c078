/*
 * Derives the current time from a pair of readings, a UTC time and the device uptime taken with
 * it, by adding the uptime that has passed since. Init sets up the pair once, from the preferences
 * if the device hasn't restarted and otherwise from the device's clock, and stores it; OnPause
 * stores a newer one. A later instance takes over the pair of the one before it.
 */
#include "foundation/time/server_time.h"

#include "engine/assets/preferences.h"
#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "platform/clocks.h"
#include "platform/platform.h"

namespace ember {
namespace {

RunLocal<Ref<ServerTime>> sharedInstance;

std::string BootId() { return CurrentPlatform().GetClocks().BootId(); }

/// The stored time, moved on by the uptime since; nothing when the device has restarted.
std::optional<DateTime> CarriedOverTime(std::uint64_t uptime) {
  const Preferences& prefs = Prefs();
  if (!prefs.HasKey(ServerTime::PrefsKeyLastUptime) || !prefs.HasKey(ServerTime::PrefsKeyLastNow)) return std::nullopt;
  // The uptime alone would take a restart that is long enough ago for none.
  if (prefs.GetString(ServerTime::PrefsKeyLastBootId, BootId()) != BootId()) return std::nullopt;

  const float elapsed = static_cast<float>(uptime) - prefs.GetFloat(ServerTime::PrefsKeyLastUptime);
  // Both uptimes are rounded to float alike, so a negative difference means a restart. With 60000
  // stored and 90000 now, 30 seconds are added.
  if (elapsed < 0) return std::nullopt;
  return ServerTime::Epoch + TimeSpan::FromMilliseconds(prefs.GetFloat(ServerTime::PrefsKeyLastNow)) +
         TimeSpan::FromMilliseconds(elapsed);
}

void Store(DateTime now, std::uint64_t uptime) {
  Prefs().ChangeTogether([&] {
    // Around 1.7e12 ms, neighbouring floats lie 131072 ms apart, so rounding can shift the time by
    // about 65 seconds.
    Prefs().SetFloat(ServerTime::PrefsKeyLastNow, static_cast<float>(ServerTime::ToUnixTimeMs(now)));
    Prefs().SetFloat(ServerTime::PrefsKeyLastUptime, static_cast<float>(uptime));
    Prefs().SetString(ServerTime::PrefsKeyLastBootId, BootId());
  });
}

}  // namespace

Ref<ServerTime> ServerTime::SharedInstance() { return *sharedInstance; }

DateTime ServerTime::Now() {
  Init();
  return _now + TimeSpan::FromMilliseconds(static_cast<double>(Time_GetDeviceUptime() - _uptime));
}

void ServerTime::Init() {
  if (_inited) return;
  _uptime = Time_GetDeviceUptime();
  _now = CarriedOverTime(_uptime).value_or(DateTime::UtcNow());
  Store(_now, _uptime);
  _inited = true;
}

std::uint64_t ServerTime::Time_GetDeviceUptime() { return CurrentPlatform().GetClocks().UptimeMilliseconds(); }

std::int64_t ServerTime::ToUnixTimeMs(DateTime timestamp) {
  return (timestamp - Epoch).Ticks() / TimeSpan::kTicksPerMillisecond;
}

DateTime ServerTime::FromUnixTimeMs(std::int64_t timestampMs) {
  return Epoch + TimeSpan::FromMilliseconds(static_cast<double>(timestampMs));
}

void ServerTime::OnCreate() {
  if (const Ref<ServerTime> older = std::exchange(*sharedInstance, this)) {
    // Going through the stored floats again would make the time jump.
    _now = older->_now;
    _uptime = older->_uptime;
    // Once this is copied as true, the Init below returns at once and leaves the pair alone.
    _inited = older->_inited;
    older->GetNode().Destroy();
  }
  GetNode().MakePersistent();
  Init();
}

void ServerTime::OnPause(bool /*isPaused*/) { Store(Now(), Time_GetDeviceUptime()); }

}  // namespace ember
