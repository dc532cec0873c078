// The events of `FirebaseManager`. Their names and parameters are what the service's reports are built on.
#include <array>

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "foundation/time/server_time.h"
#include "foundation/web/http.h"
#include "social/analytics/firebase_manager.h"
#include "social/analytics/match3_properties.h"

namespace ember {
namespace {

// Sent where a number of minutes has no meaning: no life is due, or there was no earlier push.
constexpr int kNone = -1;
constexpr int kFullLives = 5;
constexpr int kOfferOpenedItself = 1;
constexpr int kOfferOpenedByPlayer = 2;
// 90000 seconds, an hour more than a day: a push exactly 24 hours after the last one does not yet
// count as the first of a new day.
constexpr std::int64_t kNewPushDaySeconds = 25 * 60 * 60;

// Server time when that service exists, else the device's clock. An age is only exact if the mark
// was set by the same clock.
DateTime GameNow() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  return clock ? clock->Now() : DateTime::UtcNow();
}

/// A moment in the preferences: a decimal count of some unit since 1970.
struct Mark {
  std::string key;
  // Part of the stored format: a mark must be read with the unit it was written in, or its age
  // comes out wrong.
  TimeSpan unit;

  void Set(DateTime now) const {
    // The fraction is kept: with a unit of one minute, 90 seconds after the epoch are stored as
    // 1.5.
    Prefs().SetString(key, fmt::to_string((now - DateTime::UnixEpoch()).TotalSeconds() / unit.TotalSeconds()));
  }

  /// Nothing when it was never set.
  std::optional<TimeSpan> Age(DateTime now) const {
    const std::optional<double> count = ParseNumber<double>(Prefs().GetAsText(key));
    // Text that is not a number is treated like a mark that was never set.
    if (!count) return std::nullopt;
    return now - (DateTime::UnixEpoch() + TimeSpan::FromSeconds(*count * unit.TotalSeconds()));
  }
};

Mark FirstOpen() { return {FirebaseManager::kFirstOpenDateKey, TimeSpan::FromDays(1)}; }
Mark StartMark(std::string key) { return {std::move(key), TimeSpan::FromMinutes(1)}; }

// Whole minutes only, the rest is dropped: 119 seconds give 1.
std::int64_t WholeMinutes(TimeSpan span) { return span.Ticks() / TimeSpan::kTicksPerMinute; }
std::int64_t MinutesSinceStart(std::string key) {
  // A start that was never marked gives 0, which looks the same in the reports as a start less
  // than a minute ago.
  return WholeMinutes(StartMark(std::move(key)).Age(GameNow()).value_or(TimeSpan()));
}

int DaysPlaying() {
  const std::optional<TimeSpan> age = FirstOpen().Age(GameNow());
  return age ? age->Days() : 1;
}

std::string LocationKey() {
  // The key follows the story's present location. Start and completion find the same mark only
  // while that location is current.
  return FirebaseManager::DefaultMetaArguments::Refreshed().story_location + "_location_start_analytics";
}

std::string DayKey() {
  const auto& meta = FirebaseManager::DefaultMetaArguments::Refreshed();
  // Location and day together make the key, so each day has a mark of its own: "farm" and 3 would
  // give "farm3_day_start_analytics".
  return fmt::format("{}{}_day_start_analytics", meta.story_location, meta.story_day);
}

/// The whole seconds since the last lap, and 0 for the first.
std::int64_t Lap(std::optional<DateTime>& last) {
  const DateTime now = DateTime::UtcNow();
  // Stores the new moment and measures from the old one in a single step. Laps at 0, 2.7 and 4
  // seconds return 0, 2 and 1. Both readings come from the device's clock, so a `ServerTime` that
  // appears in between cannot distort them.
  return (now - std::exchange(last, now).value_or(now)).Ticks() / TimeSpan::kTicksPerSecond;
}

}  // namespace

// Loading.

void FirebaseManager::LoadingGameStart() { SimpleLog("loading_game_start"); }

void FirebaseManager::LoadingGameStep(LoadingParametrs param) {
  // The lap is taken while the parameters are built, so it moves on whatever becomes of the event.
  LogWithParameter("loading_game_step_complete", {{"step_id", param}, {"loading_time", Lap(lastGameLoadingTime)}});
}

void FirebaseManager::Match3LoadingStart() { SimpleLog("match3_level_load_start"); }

void FirebaseManager::Match3LoadingStep(Match3LoadingParametrs param) {
  using enum Match3LoadingParametrs;
  // A click on play begins a new load. Without the reset, its first step would report the time
  // since the last step of the previous level.
  if (param == OnPlayClick || param == OnPlayClickFromPopup) lastMatch3LoadingTime.reset();
  LogWithParameter("match3_level_step_load_complete",
                   {{"step_id", param}, {"loading_time", Lap(lastMatch3LoadingTime)}});
}

// Levels.

void FirebaseManager::Match3LevelInfoStart(int source) {
  LogWithParameter("match3_prestart_open", "match3_source_id", source);
}

void FirebaseManager::PreBoosterBuy(PreBoosterBuyType type) {
  // The source is not passed in but read from `PreBoosterSource`, which has to be right before the
  // purchase is reported.
  LogWithParameter("match3_prestart_buy_booster",
                   {{"match3_source_id", PreBoosterSource}, {"prestart_booster_id", type}});
}

void FirebaseManager::StartMatch3Level(int /*level*/, const Match3StartProperties& props) {
  AnalyticsParameters parameters;
  props.Fill(parameters);
  LogWithParameter("match3_start", std::move(parameters));
}

void FirebaseManager::CompleteMatch3Level(int /*level*/, const Match3StartCompletedProperties& props) {
  AnalyticsParameters full;
  props.Fill(full);
  LogWithParameter("match3_complete", std::move(full));
  // The short form needs a list of its own, as the full one has been moved into the call above.
  AnalyticsParameters brief;
  props.FillCutted(brief);
  LogWithParameter("match3_complete_cutted", std::move(brief));
}

void FirebaseManager::Match3Quit(const std::string& reason) { LogWithParameter("match3_quit", "quit_type", reason); }

void FirebaseManager::LevelUpRecommended(int level, const std::string& character) {
  Send("level_up", {{"character", character}, {"level", level}});
}

// Economy.

void FirebaseManager::EarnVirtualCurrencyRecommended(RewardType rewardType, const std::string& reason, int amount) {
  LogCurrency("earn", rewardType, reason, amount);
}

void FirebaseManager::SpendVirtualCurrencyRecommended(RewardType rewardType, const std::string& reason, int amount) {
  LogCurrency("spend", rewardType, reason, amount);
}

void FirebaseManager::LogCurrency(const std::string& direction, RewardType rewardType, const std::string& reason,
                                  int amount) {
  const std::string name = GetRewardName(rewardType);
  Send(direction + "_currency", {{"currency", name}, {"item_name", reason}, {"value", amount}});
  // One change of currency goes out as two events. Earning sends "earn_currency" and then
  // "resource" with the type "earn", so a report that adds both up counts the amount twice.
  ResourcesEvent(name, reason, amount, direction);
}

void FirebaseManager::ResourcesEvent(const std::string& name, const std::string& reason, int amount,
                                     const std::string& resource_type) {
  LogWithParameter(
      "resource",
      {{"resource_type", resource_type}, {"resource_name", name}, {"target_name", reason}, {"amount", amount}});
}

void FirebaseManager::ReturnBonusTake(int days_abscence, int bonus_id) {
  // Counted from the mark that `DailyBonusOpen` sets, and 0 without it. The cast drops the
  // fraction: 49.9 hours are sent as 49.
  const int hours = static_cast<int>(FirstOpen().Age(GameNow()).value_or(TimeSpan()).TotalHours());
  LogWithParameter("return_bonus_take",
                   {{"days_absence", days_abscence}, {"hours_from_start", hours}, {"bonus_id", bonus_id}});
}

void FirebaseManager::DailyBonusOpen(int day) {
  // Kept for `DailyBonusCollect`, which is not told the day; the opening must therefore be
  // reported before the collecting.
  _lastDailyDay = day;
  // Read before the mark is set, so that the very first opening reports the 1 that `DaysPlaying`
  // gives without a mark. The mark is then set once and never moved here, since later openings
  // find the key.
  const int daysPlaying = DaysPlaying();
  if (!Prefs().HasKey(kFirstOpenDateKey)) FirstOpen().Set(GameNow());
  LogWithParameter("daily_bonus_open", {{"daily_bonus_id", day}, {"real_day_playing", daysPlaying}});
}

void FirebaseManager::DailyBonusCollect(RewardType rt, int amount, bool withAds) {
  LogWithParameter("daily_bonus_collect", {{"daily_bonus_id", _lastDailyDay},
                                           {"real_day_playing", DaysPlaying()},
                                           {"reward_type", GetRewardName(rt)},
                                           {"reward_amount", amount},
                                           {"rewarded_video_watched", withAds}});
}

void FirebaseManager::WheelOpen() { SimpleLog("wheel_open"); }
void FirebaseManager::WheelStart(int type) { LogWithParameter("wheel_open", "run_type", type); }

void FirebaseManager::WheelClaim(const std::string& reward, int amount, int type) {
  LogWithParameter("wheel_end", {{"reward_type", reward}, {"reward_amount", amount}, {"run_type", type}});
}

AnalyticsParameters FirebaseManager::LivesParameters() const {
  const PlayerDataContext& player = _contexts.playerData;
  const int lives = player.lives().value.Data();
  // The cooldown is read only below five lives. With 3 lives and 150 seconds to go this gives 2;
  // with 5 lives it gives -1.
  const std::int64_t minutes = lives < kFullLives ? WholeMinutes(player.livesCooldown().etaTime - GameNow()) : kNone;
  // A friend counts only with all three components: one whose avatar is missing is left out of
  // "friends_number".
  const auto isFriend =
      SocialMatcher::AllOf(SocialMatcher::FriendId(), SocialMatcher::FriendName(), SocialMatcher::Avatar());
  return {{"lives_amount", lives},
          {"time_till_free_life", minutes},
          {"friends_number", _contexts.social.Group(isFriend).Count()}};
}

void FirebaseManager::LivesOpen(LivesOpenSource source) {
  AnalyticsParameters parameters = LivesParameters();
  parameters.emplace(parameters.begin(), "source_id", source);
  LogWithParameter("lives_open", std::move(parameters));
}

void FirebaseManager::LivesActionEvent(LivesAction action) {
  // Indexed by the value of `LivesAction`, which starts at 1, hence the empty first entry. The
  // order must follow the enumeration; a value beyond the last name makes `at` throw.
  static constexpr std::array kNames{"", "ad_watched", "get_hearts", "send_hearts", "buy_5hearts"};
  AnalyticsParameters parameters = LivesParameters();
  parameters.emplace_back("user_action", kNames.at(static_cast<std::size_t>(action)));
  LogWithParameter("lives_action", std::move(parameters));
}

void FirebaseManager::BankOpen(BankOpenType entry_source) {
  // Remembered for `BankClick`, so that a click is credited to the way in which the bank was last
  // opened.
  last_entry_source = entry_source;
  LogWithParameter("bank_open", "entry_source", entry_source);
}

void FirebaseManager::BankClick(const std::string& item_name) {
  LogWithParameter("bank_click", {{"entry_source", last_entry_source}, {"item_name", item_name}});
}

void FirebaseManager::ShopExpand() { SimpleLog("bank_expand_items"); }

// Videos.

bool FirebaseManager::AdCanPossible() { return Contexts::AdCanBePossible() && IsNetworkReachable(); }

void FirebaseManager::LogAdScreen(const std::string& eventName) {
  // The opening of a screen is reported only if a video could have been offered on it, so the
  // count leaves out players who are offline or get no ads.
  if (AdCanPossible()) SimpleLog(eventName);
}

void FirebaseManager::ADVictoryScreen() { LogAdScreen("victory_screen_open_ad"); }
void FirebaseManager::ADDailyScreen() { LogAdScreen("daily_bonus_screen_open_ad"); }
void FirebaseManager::ADLivesScreen() { LogAdScreen("lives_screen_open_ad"); }
void FirebaseManager::ADWheelScreen() { LogAdScreen("wheel_screen_open_ad"); }
void FirebaseManager::ADBoosterScreen() { LogAdScreen("booster_for_reward_screen_open_ad"); }

void FirebaseManager::ADQuestsScreen() {
  if (!AdCanPossible()) return;
  SimpleLog("quests_screen_open_ad");
  // This screen also reports the view of the video itself. `ADShow` makes no check of its own, so
  // the one above has to cover both events.
  ADShow(ADType::quest_screen);
}

void FirebaseManager::ADShow(ADType type) { LogWithParameter("ad_view_start", "ad_id", type); }
void FirebaseManager::ADFinish(ADType type) { LogWithParameter("ad_view_finish", "ad_id", type); }

// Story and town.

void FirebaseManager::OpenQuestsWindow() { SimpleLog("story_screen_open"); }

void FirebaseManager::StoryQuestStart(const std::string& questID, int starBallance) {
  LogWithParameter("story_quest_start", {{"quest_id", questID}, {"star_balance", starBallance}});
}

void FirebaseManager::StoryQuestCompleted(const std::string& questID, int timeTillComplete, int starsSpent,
                                          int starsBallance) {
  LogWithParameter("story_quest_complete", {{"quest_id", questID},
                                            {"time_till_complete", timeTillComplete},
                                            {"stars_spent", starsSpent},
                                            {"stars_balance", starsBallance}});
}

void FirebaseManager::LogStartOnce(const std::string& eventName, const std::string& markKey) {
  // The mark serves as both the start time and the sign that the event has gone out. A repeated
  // call neither sends it again nor moves the start from which the completion is measured.
  if (Prefs().HasKey(markKey)) return;
  StartMark(markKey).Set(GameNow());
  SimpleLog(eventName);
}

void FirebaseManager::LocationStart() { LogStartOnce("location_start", LocationKey()); }
void FirebaseManager::LocationDayStart() { LogStartOnce("location_day_start", DayKey()); }

void FirebaseManager::LocationComplete() {
  // Has to run before the story moves to the next location: under the new key there may be no
  // mark, and the time would be 0.
  LogWithParameter("location_complete", "time_till_complete", MinutesSinceStart(LocationKey()));
}

void FirebaseManager::LocationDayComplete() {
  // The same holds for the day, which is part of its key.
  LogWithParameter("location_day_complete", "time_till_complete", MinutesSinceStart(DayKey()));
}

void FirebaseManager::ChangeDecoration(const std::string& decor) {
  LogWithParameter("change_decoration", "decoration", decor);
}

// Live events and offers.

void FirebaseManager::EventStart(const std::string& id) { Send("item_view", {{"item_id", id}}); }

void FirebaseManager::EventProgress(const std::string& id, int grade) {
  Send("level_up", {{"level", grade}, {"item_id", id}});
}

void FirebaseManager::OfferViewRecommended(const std::string& id, bool isAuto) {
  // While nothing is being sent, the view is not counted either, and the remembered source stays
  // as it was.
  if (!IsSending()) return;
  _offerLastSourceID = isAuto ? kOfferOpenedItself : kOfferOpenedByPlayer;
  Send("item_view", {{"item_location", _offerLastSourceID}, {"item_id", id}});
  // The count is kept per offer in the preferences, so it adds up over several runs.
  // `OfferPresentRecommended` reads it as the views before a purchase.
  Prefs().SetInt(id + "_views", Prefs().GetInt(id + "_views") + 1);
  LogWithParameter("offer_open", {{"offer_id", id}, {"source_id", _offerLastSourceID}});
}

void FirebaseManager::OfferPresentRecommended(const std::string& id, int leftTimeMinutes, int totalTimeMinues) {
  // The remaining and the total minutes travel under the names "item_name" and "item_category"
  // here; "offer_buy" repeats them under names that say what they are.
  LogWithParameter("offer_present",
                   {{"item_id", id}, {"item_name", leftTimeMinutes}, {"item_category", totalTimeMinues}});
  // An offer with no stored count is taken as seen once.
  OfferBuy(id, leftTimeMinutes, totalTimeMinues, Prefs().GetInt(id + "_views", 1));
}

void FirebaseManager::OfferBuy(const std::string& id, int leftTimeMinutes, int totalTimeMinues, int viewsBefore) {
  LogWithParameter("offer_buy", {{"offer_id", id},
                                 {"source_id", _offerLastSourceID},
                                 {"timer_till_end", leftTimeMinutes},
                                 {"timer_duration", totalTimeMinues},
                                 {"views_before", viewsBefore}});
}

// Social network, settings and support.

void FirebaseManager::TryFBConnect(const std::string& source, int level) {
  LogWithParameter("try_connect_facebook", {{"level", level}, {"screen", source}});
}

void FirebaseManager::FBConnect(const std::string& source, int level, bool result) {
  LogWithParameter("connect_facebook", {{"level", level}, {"screen", source}, {"result", result}});
}

void FirebaseManager::FBDisconnect(int level) { LogWithParameter("disconnect_facebook", "level", level); }
void FirebaseManager::SoundChange() { SimpleLog("settings_sound_off"); }
void FirebaseManager::MusicChange() { SimpleLog("settings_music_off"); }
void FirebaseManager::RateUsAction(int stars) { LogWithParameter("ui_rate_us_action", "given_rating", stars); }
void FirebaseManager::ReportIssue(const std::string& text) { LogWithParameter("report_issue", "issue_text", text); }

// Notifications.

void FirebaseManager::ScheduleNotification(const std::string& intent) {
  const DateTime now = DateTime::UtcNow();
  // Whoever writes this mark must store seconds, by the same UTC clock that is read here.
  const Mark sessionStart{kNotificationsStartKey, TimeSpan::FromSeconds(1)};
  const Mark lastPush{"last_push_notification", TimeSpan::FromSeconds(1)};
  // Both facts about earlier pushes are read before the preferences change. Read afterwards, the
  // last push would be this one, and no push would ever be the first.
  const std::optional<TimeSpan> sinceLast = lastPush.Age(now);
  const bool isFirst = !Prefs().HasKey("is_first_overall");
  Prefs().ChangeTogether([&] {
    Prefs().SetInt("is_first_overall", 1);
    lastPush.Set(now);
  });
  // After 26 hours, which is 93600 seconds, the push is the first of its day and 1560 minutes are
  // sent. After 24 hours it is not, with 1440 minutes. With no earlier push it is the first, and
  // the minutes are -1.
  LogWithParameter("push_sent",
                   {{"push_id", intent},
                    {"is_first_overall", isFirst},
                    {"time_since_session_start", WholeMinutes(sessionStart.Age(now).value_or(TimeSpan()))},
                    {"is_first_current_day", !sinceLast || sinceLast->TotalSeconds() >= kNewPushDaySeconds},
                    {"time_since_last_push", sinceLast ? WholeMinutes(*sinceLast) : kNone}});
}

void FirebaseManager::LaunchFromNotification(const std::string& intent) {
  EngineLog::Message("Launched from a notification: " + intent);
  LogWithParameter("push_clicked", "push_id", intent);
}

}  // namespace ember
