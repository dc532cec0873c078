/// The player's progress, each value on an entity of its own, with the requests to save it and the live events. It
/// lasts for the whole run.
///
/// `EventsTrigger` and `MiniEventData` are requests, of which several may exist: put them on new entities, and do not
/// ask the context for them. `OpenedScene` shares its list with the `SceneStateData`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/context_hooks.h"
#include "ecs/id_cache.h"
#include "ecs/key_value_store.h"
#include "ecs/player_data_components.h"
#include "engine/entities/component_table.h"
#include "persistence/data_types.h"
#include "persistence/safe_int.h"
#include "persistence/sync_direction.h"

namespace ember {

class ActiveQuestsStateData;
class AnalyticsTutorStateData;
class BoosterData;
class CalendarBaseEventHandler;
class EventPopupButton;
class FriendsCooldownStateData;
class IEventBehaviour;
class MiniEventsListData;
class ReactionManager;
class Routine;
struct BoosterTutorData;
struct Match3Result;
struct MiniEventData;
struct PremiumData;
struct ReactionCache;
struct ResourceData;
struct SceneStateData;

// clang-format off
#define EMBER_PLAYER_DATA_COMPONENTS(ROW, DECLARED)                                                                   \
  ROW(Unique, ActiveQuestsStateData, activeQuestsStateData, (std::shared_ptr<ActiveQuestsStateData>, value))          \
  ROW(Unique, AnalyticsTutorStateData, analyticsTutorStateData, (std::shared_ptr<AnalyticsTutorStateData>, value))    \
  ROW(Unique, BoosterData, boosterData, (std::shared_ptr<BoosterData>, value))                                        \
  ROW(Unique, ActiveScene, activeScene, (std::string, value))                                                         \
  ROW(Unique, ChangeEventsState, changeEventsState, (bool, value))                                                    \
  ROW(Unique, Coins, coins, (SafeInt, value))                                                                         \
  ROW(Unique, CoinsInBox, coinsInBox, (int, value))                                                                   \
  DECLARED(Unique, CoinsLevel, coinsLevel, (int, value))                                                              \
  ROW(Unique, ConvertProfile, convertProfile, (SyncDirection, value))                                                 \
  ROW(Unique, CurrentMatch3Level, currentMatch3Level, (int, value))                                                   \
  ROW(Unique, CurrentQuestsCompleted, currentQuestsCompleted, (int, value))                                           \
  ROW(Unique, DailyBonusClaimed, dailyBonusClaimed, (bool, claimedToday))                                             \
  ROW(Unique, DailyBonusClaimedFinaly, dailyBonusClaimedFinaly, (bool, claimedFinalyToday))                           \
  ROW(Unique, DailyBonusCooldown, dailyBonusCooldown, (DateTime, etaTime))                                            \
  ROW(Unique, DailyBonusIndex, dailyBonusIndex, (int, rewardIndex))                                                   \
  ROW(Unique, EndlessLiveMode, endlessLiveMode, (float, TimeLeft))                                                    \
  ROW(Unique, EventsTrigger, eventsTrigger, (std::shared_ptr<MiniEventData>, value))                                  \
  ROW(UniqueFlag, FacebookLoginReward, facebookLoginReward)                                                           \
  ROW(Unique, FreeDailyCoinsClaimed, freeDailyCoinsClaimed, (bool, claimedToday))                                     \
  DECLARED(Unique, FreeDailyCoinsCooldown, freeDailyCoinsCooldown, (DateTime, etaTime))                               \
  ROW(Unique, GlobalVersionData, globalVersionData, (int, value))                                                     \
  DECLARED(Unique, InfiniteLivesCooldown, infiniteLivesCooldown, (TimeSpan, LifeCooldownTime), (DateTime, etaTime))   \
  DECLARED(Unique, InfinitePreBooster1Cooldown, infinitePreBooster1Cooldown, (TimeSpan, LifeCooldownTime),            \
           (DateTime, etaTime))                                                                                       \
  DECLARED(Unique, InfinitePreBooster2Cooldown, infinitePreBooster2Cooldown, (TimeSpan, LifeCooldownTime),            \
           (DateTime, etaTime))                                                                                       \
  DECLARED(Unique, InfinitePreBooster3Cooldown, infinitePreBooster3Cooldown, (TimeSpan, LifeCooldownTime),            \
           (DateTime, etaTime))                                                                                       \
  ROW(Unique, IsHavePurchasesData, isHavePurchasesData, (bool, value))                                                \
  ROW(Unique, KeyValueData, keyValueData, (KeyValueStore, value))                                                     \
  ROW(Unique, LevelFailed, levelFailed, (int, value))                                                                 \
  ROW(Unique, Lives, lives, (SafeInt, value))                                                                         \
  DECLARED(Unique, LivesCooldown, livesCooldown, (DateTime, etaTime))                                                 \
  ROW(Unique, Match3LevelRewardCoins, match3LevelRewardCoins, (int, value))                                           \
  ROW(Unique, MiniEventData, miniEventData, (std::shared_ptr<MiniEventData>, value))                                  \
  ROW(Unique, MiniEventsListData, miniEventsListData, (std::shared_ptr<MiniEventsListData>, value))                   \
  ROW(Unique, OpenedScene, openedScene, (std::shared_ptr<std::vector<std::string>>, value))                           \
  ROW(Flag, OpenFacebookLoginReward)                                                                                  \
  ROW(Unique, PlayerName, playerName, (std::string, value))                                                           \
  ROW(Unique, PreboosterIgnore, preboosterIgnore, (int, value))                                                       \
  ROW(Unique, PremiumDailyCompleted, premiumDailyCompleted, (bool, claimedToday))                                     \
  ROW(Unique, PremiumData, premiumData, (std::shared_ptr<PremiumData>, value))                                        \
  ROW(Unique, PremiumFirstReward, premiumFirstReward, (bool, needToShow))                                             \
  ROW(Unique, PurchaseCounter, purchaseCounter, (int, value))                                                         \
  ROW(Unique, PurchasesData, purchasesData, (std::vector<std::string>, value))                                        \
  ROW(Unique, QuestWindowLastMatch3Level, questWindowLastMatch3Level, (int, value))                                   \
  ROW(Unique, RateUsNextOpen, rateUsNextOpen, (std::int64_t, value))                                                  \
  ROW(Unique, MatchThreeCompleted, matchThreeCompleted, (std::shared_ptr<Match3Result>, value))                       \
  ROW(Unique, ReactionManager, reactionManager, (std::shared_ptr<ReactionManager>, value))                            \
  ROW(Plain, SaveData, saveData, (DataTypes, value))                                                                  \
  ROW(UniqueFlag, ShopTutorComplete, shopTutorComplete)                                                               \
  ROW(Unique, SoundOptions, soundOptions, (bool, SoundOn), (bool, MusicOn))                                           \
  ROW(Unique, Stars, stars, (int, value))                                                                             \
  DECLARED(Unique, StartTime, startTime, (DateTime, etaTime))                                                         \
  ROW(Unique, SyncVersion, syncVersion, (std::uint64_t, value))                                                       \
  DECLARED(Unique, WheelAfterClaimCooldown, wheelAfterClaimCooldown, (DateTime, etaTime))                             \
  ROW(Unique, WheelCompletedClaim, wheelCompletedClaim, (bool, completed))                                            \
  ROW(Unique, WheelFreeSpins, wheelFreeSpins, (int, value))                                                           \
  ROW(Unique, WheelFreeSpinsCooldown, wheelFreeSpinsCooldown, (DateTime, etaTime))                                    \
  ROW(Unique, WheelTutorSpin, wheelTutorSpin, (bool, tutorPassed))                                                    \
  ROW(Unique, FriendsCooldownStateData, friendsCooldownStateData, (std::shared_ptr<FriendsCooldownStateData>, value)) \
  ROW(Plain, EventAutoStarted, eventAutoStarted, (bool, wasAutoStarted))                                              \
  ROW(Plain, EventBehaviour, eventBehaviour, (std::shared_ptr<IEventBehaviour>, value))                               \
  ROW(Plain, EventButton, eventButton, (Ref<EventPopupButton>, value))                                                \
  ROW(Plain, EventHandler, eventHandler, (std::shared_ptr<CalendarBaseEventHandler>, value))                          \
  ROW(Plain, EventIndicator, eventIndicator, (Ref<EventPopupButton>, value))                                          \
  ROW(Plain, EventIsActive, eventIsActive, (bool, value))                                                             \
  ROW(Plain, EventTrackableData, eventTrackableData, (DateTime, etaTime), (bool, isStarted), (bool, wasSuccesed),     \
      (int, specialCounter), (bool, isRefresh))                                                                       \
  ROW(Unique, ReactionCache, reactionCache, (std::shared_ptr<ReactionCache>, value))                                  \
  ROW(Unique, SceneStateData, sceneStateData, (std::shared_ptr<SceneStateData>, value))                               \
  ROW(Unique, Version, version, (int, value))                                                                         \
  ROW(Unique, WheelGamesCounter, wheelGamesCounter, (int, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(PlayerData, EMBER_PLAYER_DATA_COMPONENTS)

class PlayerDataContext final : public PlayerDataContextBase, public IInitialbleContext, public ITearDownContext {
 public:
  /// The preference that is 1 once the player has accepted the terms.
  static constexpr const char* TermsKey = "terms_was_shown";

  // Saving. A request is an entity with `SaveData`, which lives until its parts have been written.

  /// Asks for some parts to be saved. When an equal request is pending, that one is raised again instead, and a
  /// clean-up is started.
  void Save(DataTypes types);
  /// Asks for all parts.
  void Save();
  /// Whether a request for exactly these parts is pending.
  bool HaveCurrentSaveData(DataTypes types);
  void StartClearSaveGarbage();
  /// After a moment, folds the requests that nobody has taken into a single new one.
  Routine ClearSaveData();
  /// Copies of the player's values in their saved form. They are defined in persistence/saving/player_snapshot.cpp.
  ResourceData CreateResourceData() const;
  BoosterTutorData CreateBoosterTutorData() const;

  // Named values, saved with the resources. Until the progress is loaded, writes are dropped and reads give `def`. A
  // preference of the same name is taken over, once, by the first typed read or write. Every change asks for a save.

  void SetIntValue(const std::string& key, int value);
  void SetFloatValue(const std::string& key, float value);
  void SetStringValue(const std::string& key, std::string value);
  /// These give `def` for a missing or empty value, and log an error and give `def` for one that is no such number.
  int GetIntValue(const std::string& key, int def = 0);
  float GetFloatValue(const std::string& key, float def = 0);
  std::string GetStringValue(const std::string& key, std::string def = {});
  /// Also true for a preference that has not been taken over yet.
  bool HasKey(const std::string& key) const;
  void RemoveKey(const std::string& key);
  void MigrateKeyInt(const std::string& key) { MigrateKey(key); }
  void MigrateKeyFloat(const std::string& key) { MigrateKey(key); }
  void MigrateKeyString(const std::string& key) { MigrateKey(key); }

  // Stars and purchases. None of these asks for a save.

  bool CanSpent(int amount) const { return stars().value >= amount; }
  /// Does nothing when the player has too few.
  void SpentStars(int amount);
  /// Records a product once. Does nothing before the progress is loaded.
  void AddPurchase(const std::string& purchase);
  std::vector<std::string> GetPurchases() const;
  static bool IsHavePurchasing();

  // Live events. They are known by id from `Init` to `TearDown`, once their `EventHandler` is added or replaced.

  PlayerDataEntity& Create(std::shared_ptr<CalendarBaseEventHandler> eventDescription);
  void Init() override;
  void TearDown() override { _eventValue.Stop(); }
  bool HasEventWithId(std::string_view id) const { return _eventValue.Contains(id); }
  /// Throws `MissingError` for an unknown id.
  PlayerDataEntity& GetEventById(std::string_view id) const;

  // What the timers of the infinite pre-level boosters have to show. Never saved.

  std::string InfPreBooster1FormatTime;
  bool InfPreBooster1Completed = true;
  std::string InfPreBooster2FormatTime;
  bool InfPreBooster2Completed = true;
  std::string InfPreBooster3FormatTime;
  bool InfPreBooster3Completed = true;

 private:
  Ref<PlayerDataEntity> FindSaveRequest(DataTypes types);
  void MigrateKey(const std::string& key);
  const std::string* FindValue(const std::string& key) const;

  IdCache _eventValue;
};

}  // namespace ember
