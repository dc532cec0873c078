/// Won levels in a row count, and a lost level, or one that was left unfinished, starts the count again. The rewards of
/// the grade reached are not paid here: the puzzle puts them on the board at the start of each level.
#pragma once

#include "events/behaviours/cooldown_event_behaviour.h"

namespace ember {

class WinSeriesEventBehaviour final : public CooldownEventBehaviour {
 public:
  void LevelCompleted() override;
  void LevelFailed() override;
  /// A level that took its life and was not won breaks the series.
  void LevelChanged() override;

 protected:
  void DoStartEvent() override;
};

}  // namespace ember
