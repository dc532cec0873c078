/*
 * Checks the parameters that match-3 start and completion events carry. Each list is turned into
 * one line of text, so names, values and order are compared together. The completion object is
 * filled repeatedly to see how its attempt number moves.
 */
#include "social/analytics/match3_properties.h"

#include <fmt/core.h>

#include "support/engine_test.h"

namespace ember {
namespace {

/// "name=value" for each parameter, in order.
std::string Written(const AnalyticsParameters& list) {
  std::string text;
  for (const AnalyticsParameter& parameter : list) {
    text += parameter.name + "=";
    // Every value is followed by a space, the last one too, so expected texts must end with a
    // space.
    std::visit([&](const auto& value) { text += fmt::format("{} ", value); }, parameter.value);
  }
  return text;
}

class Match3Properties : public EngineTest {};

TEST_F(Match3Properties, StartNamesAMissingSecondGoalNoneAndJoinsThePreLevelBoosters) {
  Match3StartProperties start;
  start.game_level_version = "12";
  start.goal1Name = "ColorGoal_Red";
  start.goal1 = 30;
  start.constraint_steps = 25;
  // USED is written as 1, the untouched second booster as 0 and INF as 1u, which joins to
  // "1_0_1u".
  start.prestart_booster_t1_used = PRE_BOOSTER_STATE::USED;
  start.prestart_booster_t3_used = PRE_BOOSTER_STATE::INF;
  AnalyticsParameters list;
  start.Fill(list);
  EXPECT_EQ(Written(list),
            "game_level_version=12 goal1_name=ColorGoal_Red goal_1_target=30 goal2_name=none goal_2_target=-1 "
            "constraint_steps=25 prestart_boosters_used=1_0_1u ");
}

TEST_F(Match3Properties, BothCompletionEventsOfALevelCarryTheSameAttempt) {
  Match3StartCompletedProperties end;
  // A negative count is stored as 0 and reports one error.
  end.SetFactSteps(-3);
  EXPECT_EQ(end.fact_steps(), 0);
  EXPECT_EQ(TakeErrors().size(), 1U);
  end.ingame_boosters_t1_used = 1;
  end.ingame_boosters_t3_used = 2;

  // The attempt rises once per round, not once per fill. The boosters used, 3, are the sum 1 + 2
  // set above.
  for (const int attempt : {1, 2}) {
    AnalyticsParameters full;
    AnalyticsParameters brief;
    end.Fill(full);
    end.FillCutted(brief);
    EXPECT_THAT(Written(full), testing::EndsWith(fmt::format("attempt={} ", attempt)));
    EXPECT_EQ(Written(brief), fmt::format("goal1_remains=-1 goal2_remains=-1 prestart_boosters_used=0_0_0 fact_time=0 "
                                          "steps_remains=0 ingame_boosters_used=3 ingame_boosters_purchased=0 "
                                          "prestart_boosters_aquired=0 extra_steps_puchased_quantity=0 "
                                          "match3_result=0 game_level_version= attempt={} time_on_level=0 ",
                                          attempt));
  }
}

}  // namespace
}  // namespace ember
