/*
 * Runs a countdown against the game clock: subclasses supply the end moment, the display and what
 * happens at the end, while one stream ticks here each second.
 */
#include "economy/cooldown_system.h"

#include "ecs/contexts.h"
#include "engine/streams/stream.h"
#include "foundation/time/server_time.h"

namespace ember {

CooldownSystem::CooldownSystem(Contexts& contexts, const Matcher<PlayerDataEntity>& watched)
    : ReactiveSystem(contexts.playerData, watched), _contexts(contexts) {}

std::string CooldownSystem::MinutesAndSeconds(TimeSpan remaining) {
  return fmt::format("{:02}:{:02}", remaining.Minutes(), remaining.Seconds());
}

TimeSpan CooldownSystem::Remaining() const {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  // Never negative: an end moment that has passed gives zero, which is also the answer without a
  // clock.
  return clock ? std::max(TimeSpan(), EtaTime() - clock->Now()) : TimeSpan();
}

void CooldownSystem::StartTicking() {
  SetTime();
  if (_ticking.IsActive()) return;
  // Without a game clock a countdown stands still: it neither shows a time nor ends.
  const auto hasClock = [] { return static_cast<bool>(ServerTime::SharedInstance()); };
  // The test comes before the display: with the end at 12:00:00, the tick at 12:00:00 finds zero
  // left, skips SetTime and goes to TimerCompleted.
  _ticking = Stream::Interval(1)
                 .TakeWhile([this, hasClock] { return !hasClock() || Remaining() > TimeSpan(); })
                 .Subscribe(this, {.onNext =
                                       [this, hasClock] {
                                         if (hasClock()) SetTime();
                                       },
                                   .onComplete = [this] { TimerCompleted(); }});
}

}  // namespace ember
