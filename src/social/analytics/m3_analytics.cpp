/*
 * Turns the signals of a match-3 session into analytics reports. The constructor subscribes to the
 * Project signals, and the handlers pass what they collect to FirebaseManager and, for level
 * starts and results, to GameAnalyticsManager. When a level is created its properties are
 * collected twice: one set is reported at once, the other waits in _completeLevelInfo. A win or a
 * failure then refreshes that set with the final figures and reports it.
 */
#include "social/analytics/m3_analytics.h"

#include <array>
#include <vector>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/date_time.h"
#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/content/bundles_config.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/records/resource_data.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "social/analytics/firebase_manager.h"
#include "social/analytics/game_analytics_manager.h"

namespace ember {
namespace {

/// The analytics tutorial steps that the board of a level reports when it is made.
struct TutorialSteps {
  int level;
  // Reported in this order. A 0 fills an unused place and is skipped.
  std::array<int, 2> steps;
};
// In the entry for level 6 the 26 has to precede the -2: FirebaseManager ignores every step after
// -2, so the reverse order would lose 26.
constexpr std::array<TutorialSteps, 5> kTutorialStepsByLevel{{
    {2, {18, 0}},
    {3, {20, 0}},
    {4, {22, 0}},
    {5, {24, 0}},
    {6, {26, -2}},
}};

// The fraction is cut off, not rounded: 59.9 seconds give 59. The result is negative if `to` is
// the earlier time.
int WholeSecondsBetween(DateTime from, DateTime to) { return static_cast<int>((to - from).TotalSeconds()); }

// Gives 0 when there is no running board or it has no coins assistant, so callers need no test of
// their own.
int CoinsRewardPool() {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const CoinsAssistant* coins = hub ? hub->CoinsAssistant.Get() : nullptr;
  return coins ? coins->CoinsRewardPool : 0;
}

}  // namespace

// The plugins are looked up here once, so both managers should be in the plugins context before
// this object is made. The pointers are plain and do not own the managers.
M3Analytics::M3Analytics() : _playerdata(Contexts::sharedInstance().playerData) {
  PluginsContext& plugins = Contexts::sharedInstance().plugins;
  if (plugins.hasFirebase()) firebase = plugins.firebase().value.get();
  if (plugins.hasGameAnalytics()) gameAnalytics = plugins.gameAnalytics().value.get();

  Project::FieldCreated->Add(this, &M3Analytics::FirebaseStartAnalitycs);
  Project::LevelCreated->Add(this, &M3Analytics::LevelCretedHandler);
  Project::OnShowGoals->Add(this, &M3Analytics::ShowGoalsHandler);
  Project::OnLevelPipelineStart->Add(this, &M3Analytics::M3PipelineStartedHandler);
  Project::OnFirstMatch->Add(this, &M3Analytics::FirstMatchHandler);
  Project::VirtualCurrencySpent->Add(this, &M3Analytics::VirtualCurrencySpentHandler);
  Project::OnLevelWin->Add(this, &M3Analytics::LevelWinHandler);
  Project::OnLevelFailed->Add(this, &M3Analytics::LevelFailedHandler);
  Project::WinShowed->Add(this, &M3Analytics::WinShowedHandler);
}

// Falls back to the level from Contexts while the player data has no current level.
int M3Analytics::CurrentLevel() const {
  return _playerdata.hasCurrentMatch3Level() ? _playerdata.currentMatch3Level().value : Contexts::Match3Level();
}

// On level 3 this reports step 20. Repeated boards of the same level are harmless, since
// TutorialStep ignores a step that is already recorded.
void M3Analytics::FirebaseStartAnalitycs() {
  if (!firebase) return;
  const int level = _playerdata.CreateResourceData().CurrentMatchThreeLevel;
  for (const TutorialSteps& entry : kTutorialStepsByLevel) {
    if (entry.level != level) continue;
    for (const int step : entry.steps) {
      // FirebaseManager gives 0 a meaning of its own: once it is recorded, the next run's
      // constructor takes the whole tutorial as completed. The filler must therefore never be
      // passed on.
      if (step != 0) firebase->TutorialStep(step);
    }
  }
}

void M3Analytics::LevelCretedHandler(SessionInfo& current) {
  // Collected even when neither manager is present, because the call also prepares
  // _completeLevelInfo for the end of the level.
  const std::unique_ptr<Match3StartProperties> start = GetStartlLevelAnalyticsInfo(current);
  if (firebase) firebase->StartMatch3Level(CurrentLevel(), *start);
  if (gameAnalytics) gameAnalytics->StartMatch3Level(CurrentLevel());
}

// Besides returning the start set, replaces _completeLevelInfo, which drops whatever the previous
// level left there. The two are separate objects, so filling in the result later cannot alter the
// start set.
std::unique_ptr<Match3StartProperties> M3Analytics::GetStartlLevelAnalyticsInfo(SessionInfo& current) {
  auto start = std::make_unique<Match3StartProperties>();
  CollectStartM3Info(*start, current);
  _completeLevelInfo = std::make_unique<Match3StartCompletedProperties>();
  CollectStartM3Info(*_completeLevelInfo, current);
  return start;
}

void M3Analytics::CollectStartM3Info(Match3StartProperties& info, SessionInfo& current) const {
  info.game_level_version =
      std::to_string(BundlesConfig::ServerInstance().GetPropertyBundleVersion(BundleTypes::BALANCE_BUNDLE));
  CollectGoalsProperties(info, current);
  CollectPreboostersInfo(info);
  info.constraint_steps = current.Design().movesCount;
}

// Reports the first two entries that the goals supply, in the order of the session's goals; a
// third is ignored. With a single entry, goal2 is 0 and its name "none".
void M3Analytics::CollectGoalsProperties(Match3StartProperties& info, SessionInfo& current) {
  std::vector<ALevelGoal::GoalPropertyInfo> properties;
  for (const Ref<ALevelGoal>& goal : current.Goals()) {
    if (const ALevelGoal* live = goal.Get()) live->GetCurrentCount(properties);
  }
  // The same object is filled at the start and again at the end of a level, so the old values must
  // be cleared first.
  info.goal1 = info.goal2 = 0;
  info.SetGoal1Fact(0);
  info.SetGoal2Fact(0);
  info.goal1Name = info.goal2Name = "none";
  if (!properties.empty()) {
    info.goal1 = properties[0].totalCount;
    info.SetGoal1Fact(properties[0].factCount);
    info.goal1Name = properties[0].name;
  }
  if (properties.size() > 1) {
    info.goal2 = properties[1].totalCount;
    info.SetGoal2Fact(properties[1].factCount);
    info.goal2Name = properties[1].name;
  }
}

// Without booster data the three states keep the values that the object was created with.
void M3Analytics::CollectPreboostersInfo(Match3StartProperties& info) const {
  if (!_playerdata.hasBoosterData() || !_playerdata.boosterData().value) return;
  BoosterData& boosters = *_playerdata.boosterData().value;
  const auto state = [&](const char* id, bool isInfinite) {
    // An infinite booster counts as INF whatever the player has selected, so WillBeUsed matters
    // just for the finite ones.
    if (isInfinite) return PRE_BOOSTER_STATE::INF;
    return boosters.GetInfo(id)->WillBeUsed ? PRE_BOOSTER_STATE::USED : PRE_BOOSTER_STATE::NOT_USED;
  };
  info.prestart_booster_t1_used = state(BoosterData::CROSS_WITH_BOMB_PREBOOSTER, !_playerdata.InfPreBooster1Completed);
  info.prestart_booster_t2_used = state(BoosterData::RIDDLE_PREBOOSTER, !_playerdata.InfPreBooster2Completed);
  info.prestart_booster_t3_used = state(BoosterData::TWO_AIRPLANES_PREBOOSTER, !_playerdata.InfPreBooster3Completed);
}

void M3Analytics::ShowGoalsHandler() {
  if (firebase) firebase->Match3LoadingStep(Match3LoadingParametrs::ShowGoals);
}

void M3Analytics::M3PipelineStartedHandler() {
  if (firebase) firebase->Match3LoadingStep(Match3LoadingParametrs::OnLoading);
}

void M3Analytics::FirstMatchHandler() {
  if (firebase) firebase->Match3LoadingStep(Match3LoadingParametrs::FirstClick);
}

void M3Analytics::VirtualCurrencySpentHandler(const std::string& product, int amount) {
  if (firebase) firebase->SpendVirtualCurrencyRecommended(RewardType::Coin, product, amount);
}

void M3Analytics::LevelWinHandler(LevelRule& rule) { ReportCompletion(true, rule); }

void M3Analytics::LevelFailedHandler(LevelRule& rule) { ReportCompletion(false, rule); }

// The first service gets one event for both outcomes, with match3_result 1 or 0 inside; the second
// gets a separate call for each. The props refer to the object in _completeLevelInfo, which must
// not be replaced before they have been sent.
void M3Analytics::ReportCompletion(bool win, LevelRule& rule) {
  const Match3StartCompletedProperties& props = GetCompletelLevelAnalyticsInfo(win, rule);
  if (firebase) firebase->CompleteMatch3Level(CurrentLevel(), props);
  if (!gameAnalytics) return;
  if (win) {
    gameAnalytics->CompleteMatch3Level(CurrentLevel());
  } else {
    gameAnalytics->FailMatch3Level(CurrentLevel());
  }
}

// Updates the set kept since the level was created and returns a reference to it. The pre-booster
// states and the balance version still date from the start, while goals, moves and figures are
// overwritten with their final values.
const Match3StartCompletedProperties& M3Analytics::GetCompletelLevelAnalyticsInfo(bool win, LevelRule& rule) {
  SessionInfo* current = rule.Current();
  // May be null; the goals then stay as they were last collected.
  if (!_completeLevelInfo) {
    _completeLevelInfo = std::make_unique<Match3StartCompletedProperties>();
    if (current) CollectStartM3Info(*_completeLevelInfo, *current);
  }
  Match3StartCompletedProperties& info = *_completeLevelInfo;
  if (current) CollectGoalsProperties(info, *current);

  const Match3InfoAnalytics::Figures& figures = Match3InfoAnalytics::Get();
  info.factTime = WholeSecondsBetween(rule.GetStartLevelTime(), DateTime::LocalNow());
  // Coins and remaining steps count for a win alone; a failed level reports 0 for both, whatever
  // the pool holds.
  info.factCoins = win ? CoinsRewardPool() : 0;
  info.constraint_steps = rule.GetDefaultMovesOfLvl();
  info.match3_result = win ? 1 : 0;
  info.SetFactSteps(win ? figures._leftWinSteps : 0);
  info.extra_steps_puchased_quantity = figures._extraSteps;
  info.ingame_boosters_t1_used = figures._slingUsed;
  info.ingame_boosters_t2_used = figures._zivaverUsed;
  info.ingame_boosters_t3_used = figures._gloveUsed;
  info.ingame_boosters_t1_purchased = figures._slingPurchased;
  info.ingame_boosters_t2_purchased = figures._zivaverPurchased;
  info.ingame_boosters_t3_purchased = figures._glovePurchased;
  info.prestart_boosters_aquired = figures._cumulitiveBoosterCount + figures._bonusesAquiredDuringTime;
  info.time_till_first_ingame_booster = figures._timeTillTirstIngameBooster;
  // Needs both a cooldown and an end still ahead: one that has run out but is still in the player
  // data gives false.
  info.unlimited_lives = _playerdata.hasInfiniteLivesCooldown() &&
                         _playerdata.infiniteLivesCooldown().etaTime > Match3InfoAnalytics::Now();
  // Uses another start and another clock than factTime above, so the two durations need not agree.
  info.time_on_level = WholeSecondsBetween(figures._startLevelTimeGlobal, Match3InfoAnalytics::Now());
  return info;
}

// Reports the rewards when the win is shown, apart from the completion event. The coin amount is
// read from the pool at this moment, not from factCoins, and is 0 if the board's assistant is
// already gone.
void M3Analytics::WinShowedHandler(LevelRule& /*rule*/) {
  if (!firebase) return;
  firebase->EarnVirtualCurrencyRecommended(RewardType::Stars, "match3_win", 1);
  firebase->EarnVirtualCurrencyRecommended(RewardType::Coin, "match3_win", CoinsRewardPool());
  firebase->ADVictoryScreen();
}

}  // namespace ember
