/// What is reported about a level when it starts and when it ends, and the parameters that each record adds to its
/// events. The records are filled by `M3Analytics`.
#pragma once

#include <string>

#include "social/analytics/analytics_parameter.h"

namespace ember {

/// How a pre-level booster went into the level. There is no 2.
enum class PRE_BOOSTER_STATE { NOT_USED = 0, USED = 1, INF = 3 };

struct Match3StartProperties {
  virtual ~Match3StartProperties() = default;

  /// The parameters of "match3_start".
  virtual void Fill(AnalyticsParameters& list) const;

  /// The three pre-level boosters joined by "_", such as "1_0_1u".
  std::string PreStartBoosterString() const;
  static std::string GetSymPreBooster(PRE_BOOSTER_STATE b);

  /// Negative counts are logged as errors and kept.
  void SetGoal1Fact(int value);
  void SetGoal2Fact(int value);
  int goal1Fact() const { return _goal1Fact; }
  int goal2Fact() const { return _goal2Fact; }

  /// Cross with bomb, riddle, two airplanes.
  PRE_BOOSTER_STATE prestart_booster_t1_used = PRE_BOOSTER_STATE::NOT_USED;
  PRE_BOOSTER_STATE prestart_booster_t2_used = PRE_BOOSTER_STATE::NOT_USED;
  PRE_BOOSTER_STATE prestart_booster_t3_used = PRE_BOOSTER_STATE::NOT_USED;
  /// The balance bundle's version, in decimal.
  std::string game_level_version;
  std::string goal1Name;
  std::string goal2Name;
  int goal1 = -1;
  int goal2 = -1;
  int constraint_steps = 0;

 private:
  int _goal1Fact = -1;
  int _goal2Fact = -1;
};

struct Match3StartCompletedProperties final : Match3StartProperties {
  /// The parameters of "match3_complete". Counts this completion as one more attempt at the current level.
  void Fill(AnalyticsParameters& list) const override;
  /// The parameters of "match3_complete_cutted", with the attempt that `Fill` counted.
  void FillCutted(AnalyticsParameters& list) const;

  /// The attempts at the player's current level, kept in the preferences: 1 the first time, and then one more for
  /// each call with `inc`.
  static int getAttemp(bool inc);

  /// A negative value is logged as an error and sent as 0.
  void SetFactSteps(int value);
  int fact_steps() const { return _fact_steps; }

  int factTime = 0;
  int factCoins = 0;
  int match3_result = 0;
  int extra_steps_puchased_quantity = 0;
  /// Slingshot, zivaver, glove.
  int ingame_boosters_t1_used = 0;
  int ingame_boosters_t2_used = 0;
  int ingame_boosters_t3_used = 0;
  int ingame_boosters_t1_purchased = 0;
  int ingame_boosters_t2_purchased = 0;
  int ingame_boosters_t3_purchased = 0;
  int prestart_boosters_aquired = 0;
  int time_till_first_ingame_booster = 0;
  bool unlimited_lives = false;
  int time_on_level = 0;

 private:
  int _fact_steps = 0;
};

}  // namespace ember
