/// The figures of the level being played, for the report at its end: hints, boosters used and bought, extra moves,
/// moves left at the win, the time to the first booster and the start times, all by the game clock.
#pragma once

#include "engine/core/date_time.h"
#include "engine/core/run_local.h"

namespace ember {

enum class BoosterType;

class Match3InfoAnalytics final {
 public:
  struct Figures {
    int _hintCount = 0;
    int _cumulitiveBoosterCount = 0;
    /// −1 until the level is won.
    int _leftWinSteps = -1;
    int _extraSteps = 0;
    int _slingUsed = 0;
    int _zivaverUsed = 0;
    int _gloveUsed = 0;
    int _slingPurchased = 0;
    int _zivaverPurchased = 0;
    int _glovePurchased = 0;
    /// Bombs made from match shapes before the bonus.
    int _bonusesAquiredDuringTime = 0;
    DateTime _startLevelTime = DataConst();
    /// The first start since the player entered the puzzle; kept across restarts of the level.
    DateTime _startLevelTimeGlobal = DataConst();
    /// Whole seconds from the start to the first booster; 0 while none was used.
    int _timeTillTirstIngameBooster = 0;
  };

  /// The game clock, or the wall clock before there is one.
  static DateTime Now();
  /// "Not set".
  static DateTime DataConst();

  static Figures& Get() { return *_figures; }
  static int leftWinSteps() { return _figures->_leftWinSteps; }

  /// Everything but the global start time, which is only set when it is not.
  static void Clear();
  static void SetGlobalStartTime();
  static void ResetGlobalStartTime();

  /// An in-level booster used; the first one also fixes the time to the first booster.
  static void CountBoosterUsed(BoosterType type);
  /// In-level boosters bought, also reported as the coins spent on them.
  static void CountBoosterPurchased(BoosterType type, int amount);

 private:
  static inline RunLocal<Figures> _figures;
};

}  // namespace ember
