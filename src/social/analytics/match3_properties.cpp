/*
 * Turns the records of a level into lists of named event parameters. The completion record's Fill
 * does not call the start record's: it adds again the start values that it needs and leaves out
 * the goals' names and targets. The attempt number lives in the preferences, not in the record.
 * The full list raises it and the cut list repeats it, so Fill has to run once per completion and
 * before FillCutted.
 */
#include "social/analytics/match3_properties.h"

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"

namespace ember {
namespace {

// The level's number is appended, as in "m3_completed_cnt_level_12". With another prefix the
// counts already stored would no longer be found, and levels would start again at 1.
constexpr const char* kAttemptKeyPrefix = "m3_completed_cnt_level_";
constexpr const char* kNoGoal = "none";

}  // namespace

void Match3StartProperties::Fill(AnalyticsParameters& list) const {
  list.emplace_back("game_level_version", game_level_version);
  list.emplace_back("goal1_name", goal1Name);
  list.emplace_back("goal_1_target", goal1);
  // A second goal of -1, the default, means that there is none: the name goes out as "none", while
  // the target still goes out as -1.
  list.emplace_back("goal2_name", goal2 == -1 ? std::string(kNoGoal) : goal2Name);
  list.emplace_back("goal_2_target", goal2);
  list.emplace_back("constraint_steps", constraint_steps);
  list.emplace_back("prestart_boosters_used", PreStartBoosterString());
}

std::string Match3StartProperties::PreStartBoosterString() const {
  return fmt::format("{}_{}_{}", GetSymPreBooster(prestart_booster_t1_used), GetSymPreBooster(prestart_booster_t2_used),
                     GetSymPreBooster(prestart_booster_t3_used));
}

// The text is not the enum's number: INF is 3 but is sent as "1u".
std::string Match3StartProperties::GetSymPreBooster(PRE_BOOSTER_STATE b) {
  switch (b) {
    case PRE_BOOSTER_STATE::INF:
      return "1u";
    case PRE_BOOSTER_STATE::USED:
      return "1";
    default:
      return "0";
  }
}

// Nothing is clamped here, unlike in SetFactSteps: -3 is logged and then reported as -3.
void Match3StartProperties::SetGoal1Fact(int value) {
  if (value < 0) EngineLog::Error("_goal1Fact negative value!");
  _goal1Fact = value;
}

void Match3StartProperties::SetGoal2Fact(int value) {
  if (value < 0) EngineLog::Error("_goal2Fact negative value!");
  _goal2Fact = value;
}

void Match3StartCompletedProperties::Fill(AnalyticsParameters& list) const {
  list.emplace_back("fact_time", factTime);
  list.emplace_back("fact_coins", factCoins);
  list.emplace_back("match3_result", match3_result);
  list.emplace_back("steps_remains", _fact_steps);
  list.emplace_back("extra_steps_puchased_quantity", extra_steps_puchased_quantity);
  list.emplace_back("ingame_boosters_t1_used", ingame_boosters_t1_used);
  list.emplace_back("ingame_boosters_t2_used", ingame_boosters_t2_used);
  list.emplace_back("ingame_boosters_t3_used", ingame_boosters_t3_used);
  list.emplace_back("ingame_boosters_t1_purchased", ingame_boosters_t1_purchased);
  list.emplace_back("ingame_boosters_t2_purchased", ingame_boosters_t2_purchased);
  list.emplace_back("ingame_boosters_t3_purchased", ingame_boosters_t3_purchased);
  list.emplace_back("prestart_boosters_aquired", prestart_boosters_aquired);
  list.emplace_back("time_till_first_ingame_booster", time_till_first_ingame_booster);
  list.emplace_back("unlimited_lives", unlimited_lives ? 1 : 0);
  list.emplace_back("time_on_level", time_on_level);
  list.emplace_back("goal1_remains", goal1Fact());
  list.emplace_back("goal2_remains", goal2Fact());
  list.emplace_back("prestart_boosters_used", PreStartBoosterString());
  list.emplace_back("game_level_version", game_level_version);
  list.emplace_back("attempt", getAttemp(true));
}

void Match3StartCompletedProperties::FillCutted(AnalyticsParameters& list) const {
  list.emplace_back("goal1_remains", goal1Fact());
  list.emplace_back("goal2_remains", goal2Fact());
  list.emplace_back("prestart_boosters_used", PreStartBoosterString());
  list.emplace_back("fact_time", factTime);
  list.emplace_back("steps_remains", _fact_steps);
  list.emplace_back("ingame_boosters_used",
                    ingame_boosters_t1_used + ingame_boosters_t2_used + ingame_boosters_t3_used);
  list.emplace_back("ingame_boosters_purchased",
                    ingame_boosters_t1_purchased + ingame_boosters_t2_purchased + ingame_boosters_t3_purchased);
  list.emplace_back("prestart_boosters_aquired", prestart_boosters_aquired);
  list.emplace_back("extra_steps_puchased_quantity", extra_steps_puchased_quantity);
  list.emplace_back("match3_result", match3_result);
  list.emplace_back("game_level_version", game_level_version);
  list.emplace_back("attempt", getAttemp(false));
  list.emplace_back("time_on_level", time_on_level);
}

// Without a stored count the result is 1 whatever `inc` is, and that 1 is stored. At the next
// completion Fill makes it 2 and FillCutted returns the same 2. Were FillCutted to come first on a
// new level, it would store 1 and Fill would then report 2. The key takes the level that is
// current during the call, so both lists must be filled before that level changes.
int Match3StartCompletedProperties::getAttemp(bool inc) {
  const std::string key = kAttemptKeyPrefix + std::to_string(Contexts::Match3Level());
  const int count = Prefs().HasKey(key) ? Prefs().GetInt(key) + (inc ? 1 : 0) : 1;
  Prefs().SetInt(key, count);
  return count;
}

void Match3StartCompletedProperties::SetFactSteps(int value) {
  if (value < 0) EngineLog::Error("_fact_steps negative value!");
  _fact_steps = value < 0 ? 0 : value;
}

}  // namespace ember
