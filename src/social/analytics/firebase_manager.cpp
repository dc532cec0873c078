/*
 * Delivers the game's analytics events to the backend service and decides whether this run may
 * report at all. The constructor starts two things that finish later: the service itself, which
 * answers through OnServiceStarted, and the CheckInDevList coroutine, which waits for the
 * advertising id that OnServiceStarted requests. Their results are the flags _initialize and
 * _isDevMode, which IsSending combines. Events get the refreshed meta parameters in
 * LogWithParameter or LogAfterMeta and leave through Send, which drops them while IsSending is
 * false.
 */
#include "social/analytics/firebase_manager.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "debug/dev_ver_info.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/json_mapper.h"
#include "foundation/content/content_paths.h"
#include "foundation/coroutine_helper.h"
#include "foundation/time/server_time.h"
#include "foundation/web/http.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "social/analytics/af_manager.h"
#include "social/notifications/game_notifications_manager.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

// Once this step is in the saved record, TutorialStep reports nothing more, in this run or a later
// one.
constexpr int kLastTutorialStep = -2;
/// Reported by a player who was past the first level before any step was.
constexpr int kSkippedTutorialStep = 0;
// The result of GetLocalDay that must not overwrite the last known story_day.
constexpr int kUnknownDay = -1;

/// The advertising ids of the developers' devices.
struct DevADList {
  std::vector<std::string> ids;

  // Ties the JSON key to the field for FromJson, so the key must stay as the downloaded list
  // spells it.
  void Describe(Fields& fields) { fields("ids", ids); }
};

// Dereferences without a test, so OutsideServices must hold its analytics service before a
// FirebaseManager is constructed.
AnalyticsService& Backend() { return *Service<OutsideServices>().analytics; }

}  // namespace

FirebaseManager* Analytics() {
  const PluginsContext& plugins = Contexts::sharedInstance().plugins;
  return plugins.hasFirebase() ? plugins.firebase().value.get() : nullptr;
}

void LeaveBreadcrumb(const std::string& text) {
  if (FirebaseManager* analytics = Analytics()) analytics->SimpleLog(text, true);
}

// Updates one shared object in place and returns a reference to it, so a later call changes what
// an earlier caller sees. A source that is absent leaves its field as it was: with no active
// scene, story_location keeps the previous scene, or the default if there was none.
const FirebaseManager::DefaultMetaArguments& FirebaseManager::DefaultMetaArguments::Refreshed() {
  DefaultMetaArguments& meta = Service<DefaultMetaArguments>();
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (player.hasCurrentMatch3Level()) meta.match3_level = player.currentMatch3Level().value;
  if (player.hasActiveScene()) meta.story_location = player.activeScene().value;
  if (player.hasActiveQuestsStateData()) {
    if (const int day = ActiveQuestsStateData::GetLocalDay(); day != kUnknownDay) meta.story_day = day;
  }
  if (player.hasCurrentQuestsCompleted()) meta.story_quests = player.currentQuestsCompleted().value;
  if (const Ref<ServerTime> clock = ServerTime::SharedInstance(); clock && player.hasStartTime()) {
    // Stays true until the server clock reaches the player's startTime eta; at the eta itself it
    // is already false.
    meta.first_24h = clock->Now() < player.startTime().etaTime;
  }
  return meta;
}

AnalyticsParameters FirebaseManager::DefaultMetaArguments::GenerateParametrList() {
  const DefaultMetaArguments& meta = Refreshed();
  return {{"first_24h", meta.first_24h},
          {"match3_level", meta.match3_level},
          {"story_quests", meta.story_quests},
          {"story_location", meta.story_location},
          {"story_day", meta.story_day}};
}

FirebaseManager::FirebaseManager(Contexts& contexts) : _contexts(contexts) {
  if (contexts.playerData.hasAnalyticsTutorStateData()) {
    const AnalyticsTutorStateData& steps = *contexts.playerData.analyticsTutorStateData().value;
    _tutorCompleted = steps.IsCompleted(kLastTutorialStep) || steps.IsCompleted(kSkippedTutorialStep);
  }
  // The coroutine and the callback both outlast this constructor, so each holds a Ref and tests it
  // again before touching the manager.
  const Ref<FirebaseManager> self = this;
  CoroutineHelper::Instance().StartRoutine(CheckInDevList(self));
  Backend().Start([self](const std::string& trouble) {
    if (self) self->OnServiceStarted(trouble);
  });
}

void FirebaseManager::OnServiceStarted(const std::string& trouble) {
  if (!trouble.empty()) return EngineLog::Warning("Analytics are not available: " + trouble);
  // Has to come before the calls below: SimpleLog goes through IsSending, and "analytics_ready"
  // would be dropped while the flag is still false.
  _initialize = true;
  SimpleLog("analytics_ready");
  Backend().MessageReceived.Add(this, &FirebaseManager::OnMessageReceived);
  if (_contexts.plugins.hasAF()) _contexts.plugins.aF().value->SubscribeOnTokenReceive();
  if (!LaunchNotificationIntent->empty()) LaunchFromNotification(*LaunchNotificationIntent);
  // A non-empty answer is what ends the wait in CheckInDevList. After a failed start this request
  // is not made.
  Backend().RequestAdvertisingId([self = Ref<FirebaseManager>(this)](const std::string& id) {
    // Enough of it to tell devices apart, not enough to follow one.
    EngineLog::Message("Advertising id: ****" + id.substr(id.size() - std::min<std::size_t>(id.size(), 4)));
    if (self) self->_advertisingId = id;
  });
}

// Static with the Ref taken by value, so the coroutine's frame keeps its own copy and no hidden
// `this` is used after a suspension. The manager may be gone after each co_await, hence the
// repeated tests of self.
Routine FirebaseManager::CheckInDevList(Ref<FirebaseManager> self) {
  EngineLog::Message("Looking for this device among the developers'");
  while (self && self->_advertisingId.empty()) co_await Seconds{1};
  const auto transfer = SendHttp({.url = ContentPaths::GetSettingCDN() + "list_ads_dev.api"});
  co_await UntilDone(*transfer);
  if (self && transfer->Response().IsSuccess()) self->CompareWithDevList(transfer->Response().body);
}

// Needs _advertisingId to be filled already, and matches it exactly, case included. Text that
// cannot be parsed ends in a warning and leaves the device an ordinary one.
void FirebaseManager::CompareWithDevList(const std::string& text) {
  DevADList list;
  try {
    list = FromJson<DevADList>(text, "list_ads_dev.api");
  } catch (const DataError& error) {
    return EngineLog::Warning(error.what());
  }
  EngineLog::Message(fmt::format("Developers' devices: {}", list.ids.size()));
  if (std::ranges::find(list.ids, _advertisingId) == list.ids.end()) return;
  _isDevMode = true;
  EngineLog::Message("This is a developer's device: analytics events are skipped");
  Contexts::SetDevLogs(true);
}

// The last gate before the backend. SimpleLog with onlyLog relies on it, having no test of its
// own.
void FirebaseManager::Send(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (IsSending()) Backend().SendEvent(eventName, parameters);
}

void FirebaseManager::SimpleLog(const std::string& eventName, bool onlyLog) {
  if (!eventName.empty()) EngineLog::Message(eventName);
  if (onlyLog) return Send(eventName, {});
  LogWithParameter(eventName, {});
}

void FirebaseManager::LogWithParameter(const std::string& eventName, AnalyticsParameters parameters) {
  // Tested here as well as in Send, so that a dropped event does not refresh and build the meta
  // parameters for nothing.
  if (!IsSending()) return;
  AddToListMetaParametrs(parameters, DefaultMetaArguments::GenerateParametrList());
  Send(eventName, parameters);
}

// With "step_id" as the parameter, the event carries six: the five meta parameters first, then
// step_id.
void FirebaseManager::LogAfterMeta(const std::string& eventName, AnalyticsParameter parameter) {
  if (!IsSending()) return;
  AnalyticsParameters parameters = DefaultMetaArguments::GenerateParametrList();
  parameters.push_back(std::move(parameter));
  Send(eventName, parameters);
}

void FirebaseManager::AddToListMetaParametrs(AnalyticsParameters& list, const AnalyticsParameters& listToAdd) {
  list.insert(list.end(), listToAdd.begin(), listToAdd.end());
}

void FirebaseManager::SetDefaultProperties() {
  if (!IsSending()) return;
  // Without build information both build properties are left unset, but the payer property below
  // is still sent.
  if (const std::optional<DevVerInfo> build = DevVerInfo::Load()) {
    Backend().SetUserProperty("build", std::to_string(build->ver));
    Backend().SetUserProperty("commit", build->commit);
  }
  SetIsPurchasedProp();
}

void FirebaseManager::SetIsPurchasedProp() {
  if (IsSending()) Backend().SetUserProperty("is_payer", PlayerDataContext::IsHavePurchasing() ? "1" : "0");
}

void FirebaseManager::TutorialStep(int step) {
  PlayerDataContext& player = _contexts.playerData;
  // On a developer's device the step is not even marked, so the saved record stays unchanged
  // there.
  if (_isDevMode || _tutorCompleted || !player.hasAnalyticsTutorStateData()) return;
  // Not kept from the constructor: loading other progress replaces the record, and only the present one is saved.
  AnalyticsTutorStateData& steps = *player.analyticsTutorStateData().value;
  if (steps.IsCompleted(step)) return;
  steps.MarkComplete(step);
  // A plain assignment cannot undo an earlier true, because the test at the top has already
  // returned in that case. Step 18 leaves it false; step -2 sets it, and later steps stop at that
  // test.
  _tutorCompleted = step == kLastTutorialStep;
  player.Save(DataTypes::TutorSteps);
  LogWithParameter("tutorial_step_start", "step_id", step);
}

// The numeric value of the kind is the index, so the names must stay in the order of RewardType.
// Index 3 gives "coins" and 12 gives "stars", while 13 is past the end and gives an empty string.
// A negative value would become a huge index after the cast and end the same way.
std::string FirebaseManager::GetRewardName(RewardType rewardType) {
  static constexpr std::array kNames{"booster_slingshot",
                                     "booster_zivaver",
                                     "booster_glove",
                                     "coins",
                                     "lives",
                                     "lives_inf",
                                     "booster_prestart_bomb_rockets",
                                     "booster_prestart_butterfly",
                                     "booster_prestart_two_airplanes",
                                     "booster_inf_prestart_bomb_rockets",
                                     "booster_inf_prestart_butterfly",
                                     "booster_inf_prestart_two_airplanes",
                                     "stars"};
  const auto index = static_cast<std::size_t>(rewardType);
  return index < kNames.size() ? kNames[index] : "";
}

void FirebaseManager::OnMessageReceived(const std::string& sender) {
  EngineLog::Message("Push message from " + sender);
  GameNotificationsManager& notifications = GameNotificationsManager::Instance();
  // Notifications still on display are cleared when a message arrives with the game in the
  // foreground; otherwise they are left for the player to see.
  if (notifications.InForeground()) notifications.CancelAllDisplayedNotifications();
}

}  // namespace ember
