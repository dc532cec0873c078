/// Runs the in-level booster that the player chose, one at a time, and keeps what the level's result reports of
/// boosters.
///
/// The level rule hands it the button that the player pressed (`SessionInfo::WannaApplyBooster`) and waits for `Run`:
/// a fresh booster object is made from the button's template and its `Logic` runs to its end. A multiple-use booster
/// can be cancelled while it waits for its target; whether the last use was cancelled is `LastBoosterWasCanceled`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/rules/pipeline/playing_mode.h"

namespace ember {

class ABooster;
class BoosterButton;
class BoosterPanel;

class BoosterAssistant final : public Match3Root {
 public:
  /// The keys of the level's usage counts, each there from the start.
  static constexpr const char* kUsageKeys[] = {"Slingshot",
                                               "Zivaver",
                                               "Glove",
                                               "Replace",
                                               "Riddle",
                                               "Zivedu",
                                               "CrossWithBombPrebooster",
                                               "RiddlePrebooster",
                                               "TwoAirplanesPrebooster",
                                               "Extra 5 moves"};

  /// Raised when a booster stops waiting for its target, chosen or cancelled.
  static inline RunLocal<Event<>> OnBoosterConfirmedEvent;

  /// The running booster's own mode, while one runs; the rule reports it in place of `Booster`.
  std::optional<PlayingMode> BoosterMode;
  bool LastBoosterWasCanceled = false;
  /// A pre-level booster that places something was used in this level.
  bool PreboosterWasUsed = false;
  /// Uses in this level, by booster, with "Moves" and "AnyBoosterUsed" for the level's result.
  std::map<std::string, int> boostersUsageOnLvlInfo;
  /// The use that starts is the booster tutorial's.
  bool tutorUsage = false;
  Ref<ember::BoosterPanel> BoosterPanel;

  /// Runs the button's booster to its end. An earlier booster that still runs is stopped first.
  Routine Run(Ref<BoosterButton> button);
  /// Cancels the booster that waits for its target; a single-use booster goes on. Nothing without a running booster.
  void Cancel();
  /// Cancels the running booster only while it still waits for its target, and only once; one that has its target
  /// goes on. Whether it was cancelled now.
  bool CancelWhileWaiting();
  /// A booster with this id stopped waiting for its target: a lent one loses a use, and the confirm panel hides.
  void BoosterConfirmed(std::string_view boosterId);
  /// Shows or hides the booster bar.
  void BoosterPanelActive(bool state);
  /// Wobbles a random unlocked button of the bar, when there is one.
  void RandomBoosterHintAnimation();

  /// The booster that runs, or null.
  ABooster* CurrentLogic() const { return _currentLogic.Get(); }

  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnAdditionalValidate() override;

 private:
  Ref<ABooster> _currentLogic;
  RoutineHandle _logic;
  /// From the start of a booster's run until it says that it has its target or was cancelled.
  bool _waitsForTarget = false;
};

}  // namespace ember
