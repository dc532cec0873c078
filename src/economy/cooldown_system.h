/// The shape of every countdown in the player's data: an end moment on the game clock, which is idle while it equals
/// `DataConst`, and a tick each second until that has passed.
#pragma once

#include <string>

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/streams/disposable.h"

namespace ember {

class Contexts;

class CooldownSystem : public ReactiveSystem<PlayerDataEntity> {
 public:
  void TearDown() override { StopTicking(); }

 protected:
  CooldownSystem(Contexts& contexts, const Matcher<PlayerDataEntity>& watched);

  /// "09:05".
  static std::string MinutesAndSeconds(TimeSpan remaining);

  /// The end moment, to be read and written in place.
  virtual DateTime& EtaTime() const = 0;
  virtual void SetTime() = 0;
  /// At the first tick at or after the end moment.
  virtual void TimerCompleted() = 0;

  /// None while there is no game clock.
  TimeSpan Remaining() const;
  /// Shows the time at once. A countdown that ticks already keeps its beat. While the game clock is absent it waits.
  void StartTicking();
  void StopTicking() { _ticking.Dispose(); }

  Contexts& _contexts;

 private:
  Disposable _ticking;
};

}  // namespace ember
