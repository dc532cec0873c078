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
  return std::max(TimeSpan(), EtaTime() - ServerTime::SharedInstance()->Now());
}

void CooldownSystem::StartTicking() {
  SetTime();
  if (_ticking.IsActive()) return;
  _ticking = Stream::Interval(1)
                 .TakeWhile([this] { return Remaining() > TimeSpan(); })
                 .Subscribe(this, {.onNext = [this] { SetTime(); }, .onComplete = [this] { TimerCompleted(); }});
}

}  // namespace ember
