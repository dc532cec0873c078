/// The analytics facade: one operation for each event that the game reports.
///
///     if (FirebaseManager* analytics = Analytics()) analytics->BankOpen(BankOpenType::TopPanelClick);
///
/// Nothing is sent before the service is ready or from a developer's device, and nothing is kept for later. No
/// operation fails. The senders are in firebase_manager.cpp, the events in firebase_events.cpp.
#pragma once

#include <optional>
#include <string>

#include "economy/reward_type.h"
#include "engine/core/date_time.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "social/analytics/analytics_parameter.h"
#include "social/analytics/analytics_vocabulary.h"

namespace ember {

class Contexts;
class Routine;
struct Match3StartCompletedProperties;
struct Match3StartProperties;

class FirebaseManager final : public Object {
 public:
  /// Where the player is in the game, which goes with nearly every event. A value holds until a fresh one is known.
  struct DefaultMetaArguments {
    bool first_24h = true;
    int match3_level = 1;
    int story_quests = 0;
    std::string story_location = "typography";
    int story_day = 1;

    static const DefaultMetaArguments& Refreshed();
    static AnalyticsParameters GenerateParametrList();
  };

  /// The preference with the days from 1970 to the first start.
  static constexpr const char* kFirstOpenDateKey = "FirstOpenDate";
  /// The preference with the seconds from 1970 to the start of this run's notifications.
  static constexpr const char* kNotificationsStartKey = "GameNotificationsStartTime";

  /// Of a notification that launched the game before the managers existed. It is reported on readiness.
  static inline RunLocal<std::string> LaunchNotificationIntent;

  explicit FirebaseManager(Contexts& contexts);

  /// From where the pre-level popup was last opened.
  PreBoosterBuySource PreBoosterSource = PreBoosterBuySource::Main;

  // Senders.

  /// Writes the name to the engine log and reports it as an event: with `onlyLog`, without the meta parameters.
  void SimpleLog(const std::string& eventName, bool onlyLog = false);
  /// The meta parameters follow these.
  void LogWithParameter(const std::string& eventName, AnalyticsParameters parameters);
  /// The meta parameters precede this one.
  template <class T>
  void LogWithParameter(const std::string& eventName, std::string parameterName, const T& parameter) {
    LogAfterMeta(eventName, {std::move(parameterName), parameter});
  }
  static void AddToListMetaParametrs(AnalyticsParameters& list, const AnalyticsParameters& listToAdd);

  void SetDefaultProperties();
  void SetIsPurchasedProp();

  /// Each step is reported once, and -2 ends them all.
  void TutorialStep(int step);
  /// Empty for the kinds that have no name.
  static std::string GetRewardName(RewardType rewardType);

  // Loading.

  void LoadingGameStart();
  void LoadingGameStep(LoadingParametrs param);
  void Match3LoadingStart();
  void Match3LoadingStep(Match3LoadingParametrs param);

  // Levels.

  /// `source` is the number of a `PreBoosterBuySource`.
  void Match3LevelInfoStart(int source);
  void PreBoosterBuy(PreBoosterBuyType type);
  void StartMatch3Level(int level, const Match3StartProperties& props);
  void CompleteMatch3Level(int level, const Match3StartCompletedProperties& props);
  void Match3Quit(const std::string& reason);
  void LevelUpRecommended(int level, const std::string& character);

  // Economy.

  void EarnVirtualCurrencyRecommended(RewardType rewardType, const std::string& reason, int amount);
  void SpendVirtualCurrencyRecommended(RewardType rewardType, const std::string& reason, int amount);
  void ResourcesEvent(const std::string& name, const std::string& reason, int amount, const std::string& resource_type);
  void ReturnBonusTake(int days_abscence, int bonus_id);
  void DailyBonusOpen(int day);
  void DailyBonusCollect(RewardType rt, int amount, bool withAds);
  void WheelOpen();
  /// `type` is 0 for a free spin and 1 for one that a video paid for.
  void WheelStart(int type);
  void WheelClaim(const std::string& reward, int amount, int type);
  void LivesOpen(LivesOpenSource source);
  void LivesActionEvent(LivesAction action);
  void BankOpen(BankOpenType entry_source);
  void BankClick(const std::string& item_name);
  void ShopExpand();

  // Videos. The screens that offer one are reported only when `AdCanPossible`.

  static bool AdCanPossible();
  void ADVictoryScreen();
  void ADDailyScreen();
  void ADLivesScreen();
  void ADWheelScreen();
  void ADBoosterScreen();
  void ADQuestsScreen();
  void ADShow(ADType type);
  void ADFinish(ADType type);

  // Story and town. A start is reported once for each location or day, and its end with the minutes since.

  void OpenQuestsWindow();
  void StoryQuestStart(const std::string& questID, int starBallance);
  void StoryQuestCompleted(const std::string& questID, int timeTillComplete, int starsSpent, int starsBallance);
  void LocationStart();
  void LocationComplete();
  void LocationDayStart();
  void LocationDayComplete();
  void ChangeDecoration(const std::string& decor);

  // Live events and offers.

  void EventStart(const std::string& id);
  void EventProgress(const std::string& id, int grade);
  void OfferViewRecommended(const std::string& id, bool isAuto);
  void OfferPresentRecommended(const std::string& id, int leftTimeMinutes, int totalTimeMinues);
  void OfferBuy(const std::string& id, int leftTimeMinutes, int totalTimeMinues, int viewsBefore);

  // Social network, settings and support.

  void TryFBConnect(const std::string& source, int level);
  void FBConnect(const std::string& source, int level, bool result);
  void FBDisconnect(int level);
  void SoundChange();
  void MusicChange();
  void RateUsAction(int stars);
  void ReportIssue(const std::string& text);

  // Notifications.

  void ScheduleNotification(const std::string& intent);
  void LaunchFromNotification(const std::string& intent);
  void OnMessageReceived(const std::string& sender);

 private:
  bool IsSending() const { return _initialize && !_isDevMode; }
  void OnServiceStarted(const std::string& trouble);
  static Routine CheckInDevList(Ref<FirebaseManager> self);
  void CompareWithDevList(const std::string& text);

  /// With just these parameters.
  void Send(const std::string& eventName, const AnalyticsParameters& parameters);
  void LogAfterMeta(const std::string& eventName, AnalyticsParameter parameter);

  void LogCurrency(const std::string& direction, RewardType rewardType, const std::string& reason, int amount);
  void LogAdScreen(const std::string& eventName);
  void LogStartOnce(const std::string& eventName, const std::string& markKey);
  AnalyticsParameters LivesParameters() const;

  Contexts& _contexts;
  bool _tutorCompleted = false;
  bool _isDevMode = false;
  bool _initialize = false;
  std::string _advertisingId;
  int _offerLastSourceID = 0;
  std::optional<DateTime> lastGameLoadingTime;
  std::optional<DateTime> lastMatch3LoadingTime;
  BankOpenType last_entry_source = BankOpenType::TopPanelClick;
  int _lastDailyDay = 0;
};

/// The facade of the plugins context; null until the managers have been made.
FirebaseManager* Analytics();

/// Marks how far some code has come, in the log and as an event without parameters. Lost while there is no manager.
void LeaveBreadcrumb(const std::string& text);

}  // namespace ember
