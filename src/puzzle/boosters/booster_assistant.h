/// Runs the in-level booster that the player chose, and keeps what the level's result reports of boosters. Only what
/// the session and the result bridge need of it is here so far.
///
/// TODO(#7): the boosters themselves, their bar and their buttons, and the pre-level boosters placed at the start.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/routines/routine.h"
#include "engine/scene/behaviour.h"
#include "puzzle/rules/pipeline/playing_mode.h"

namespace ember {

class BoosterButton;

class BoosterAssistant final : public Behaviour {
 public:
  /// Runs the button's booster to its end.
  Routine Run(BoosterButton& button);

  /// The running booster's own mode, while one runs.
  std::optional<PlayingMode> BoosterMode;
  bool LastBoosterWasCanceled = false;
  /// A pre-level booster was used in this level.
  bool PreboosterWasUsed = false;
  /// Uses in this level, by booster, with "Moves" and "AnyBoosterUsed" for the level's result.
  std::map<std::string, int> boostersUsageOnLvlInfo;

  void Describe(Fields& fields) override;
};

}  // namespace ember
