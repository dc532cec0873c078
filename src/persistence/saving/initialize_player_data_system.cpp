/*
 * Rebuilds the player's components from the saved files in a fixed order: town, events, resources,
 * then friends and tutor steps. The sync version is the sign of loaded progress, and Initialize
 * does nothing once it is present. LoadResources tells a missing file from an unreadable one, and
 * UpdatePlayerData converts the old boosters before the restore functions copy the record into
 * components. ClearAll goes the other way and carries the account over the wipe.
 */
#include "persistence/saving/initialize_player_data_system.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/engine.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "foundation/paths.h"
#include "foundation/time/server_time.h"
#include "persistence/network_helper.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "persistence/saving/safe_files.h"
#include "persistence/saving/saved_player_values.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/torvix_profile.h"
#include "protocol/transport/grpc_client_network.h"
#include "social/ab_tests/ab_testing_custom.h"

namespace ember {
namespace {

/// Numbered lines in the engine log, which show how far a load came.
class LoadTrace final {
 public:
  // The numbers are those in the log. Unnamed ones count too: the events end at 12, so
  // kResourcesLoaded is 13.
  enum Milestone {
    kBegun = 1,
    kPrepared,
    kTownRead,
    kTownLoaded = 8,
    kEventsLoaded = 12,
    kResourcesLoaded,
    kDone = 17
  };

  static void Write(std::string_view name) { EngineLog::Message(fmt::format("[INIT_INTERNAL_TEST] step {}", name)); }

  // Writes each number up to the milestone, so the log has no gaps: from 3, reaching 8 writes 4,
  // 5, 6, 7 and 8. A milestone already reached writes nothing.
  void Reach(Milestone milestone) {
    while (_written < milestone) Write(std::to_string(++_written));
  }

 private:
  int _written = 0;
};

// The result is never null, since T{} is handed over as the default. Required depends on this when
// the friends and the tutor steps are saved.
template <class T>
std::shared_ptr<T> LoadShared(const std::string& path) {
  return std::make_shared<T>(Extensions::Load(path, T{}));
}

// Step 3_2 appears only when ReplaceTown returns true, so 3_1 followed directly by 3_3 means that
// it returned false.
void RestoreTown(Contexts& contexts, const std::shared_ptr<SceneStateData>& state) {
  LoadTrace::Write("3_1");
  if (ReplaceTown(contexts, state)) LoadTrace::Write("3_2");
  LoadTrace::Write("3_3");
}

// A DataError from the calendar does not stop the load: it is logged, and the events are still
// read and combined with the calendar object as it then stands.
std::shared_ptr<MiniEventsListData> LoadEvents() {
  auto calendar = EventsCalendar::Default();
  try {
    calendar->Parse(Extensions::Load(Paths::EventsCalendarDataFilePath()));
  } catch (const DataError& error) {
    Log::MessageException(error);
  }
  return EventsHelper::GetMiniEventData(LoadShared<MiniEventsListData>(Paths::EventsDataFilePath()), calendar);
}

void GiveUpUnreadableResources(const std::string& path) {
  EngineLog::Warning("The saved resources cannot be read, and are set aside");
  // The markers go first: once the file has gone, no later start can tell that anything was lost.
  Prefs().ChangeTogether([] {
    Prefs().DeleteKey(NetworkHelper::kSaveWasHereKey);
    NetworkHelper::ForgetSucessfullFlush();
  });
  // If the run ends before this step, the file is still in place, and the next start comes here
  // again.
  Guard("setting the resources aside", [&] { AESTool::SetFileAside(path); });
}

ResourceData LoadResources() {
  const std::string path = Paths::ResourceFilePath();
  // An empty optional stands for a missing file and for an unreadable one, where a default
  // ResourceData would look like real progress. The check for existence below then tells the two
  // apart.
  if (auto saved = Extensions::LoadSafe<std::optional<ResourceData>>(path, std::nullopt)) return std::move(*saved);
  if (CurrentPlatform().GetFiles().Exists(path)) GiveUpUnreadableResources(path);
  return ResourceData::Default();
}

/// A level that is opened by itself has no game clock, and that must not leave the progress half loaded.
DateTime Now() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  return clock ? clock->Now() : DateTime::UtcNow();
}

// Sets the sync version, after which Initialize does nothing and SaveResources agrees to write.
void RestoreProgress(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceVersion(data.Version);
  player.ReplaceSyncVersion(data.SyncVersion);
  player.ReplaceCoins(data.Coins);
  player.ReplaceCoinsLevel(data.CoinsLevel);
  player.ReplaceStars(data.Stars);
  player.ReplaceLives(static_cast<std::int64_t>(data.Lives));
  player.ReplaceDailyBonusClaimedFinaly(data.IsDailyClaimedFinaly);
  player.ReplaceWheelCompletedClaim(data.IsWheelCompletedClaim);
  player.ReplaceWheelFreeSpins(data.FreeWheelSpins);
  player.ReplaceWheelGamesCounter(data.WheelGamesCounter);
  player.ReplaceWheelTutorSpin(data.WheelTutorSpin);
  player.ReplaceCurrentMatch3Level(data.CurrentMatchThreeLevel);
  player.ReplaceCurrentQuestsCompleted(data.CurrentQuestsCompleted);
  player.ReplaceQuestWindowLastMatch3Level(data.QuestWindowLastMatchThreeLevel);
  player.ReplaceRateUsNextOpen(data.RateUSNextOpenTime);
  player.ReplaceLivesCooldown(SavedInstant(data.EtaLiveTime));
  player.ReplaceCoinsInBox(data.CoinsInBox);
  player.ReplacePurchaseCounter(data.PurchaseCounter);
}

void RestoreTimers(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceStartTime(SavedInstant(data.EtaStartTime));
  DateTime& endOfFirstDay = player.startTime().etaTime;
  // An end equal to DataConst counts as not yet set: the period then starts now and lasts for
  // OverTime. Another end is kept, so a later start does not prolong it.
  if (endOfFirstDay == StartTimeComponent::DataConst) endOfFirstDay = Now() + StartTimeComponent::OverTime;

  player.ReplaceWheelAfterClaimCooldown(SavedInstant(data.EtaWheelClaimTime));
  ReplaceInfiniteCooldowns(player, data);
  player.ReplaceWheelFreeSpinsCooldown(SavedInstant(data.EtaFreeSpinsTime));
}

void RestoreGifts(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceDailyBonusCooldown(SavedInstant(data.EtaDailyBonus));
  player.ReplaceDailyBonusClaimed(data.IsDailyClaimed);
  player.ReplaceDailyBonusIndex(data.CurrentDailyIndex);
  player.ReplaceFreeDailyCoinsClaimed(data.IsFreeCoinsClaimed);
  player.ReplaceFreeDailyCoinsCooldown(SavedInstant(data.EtaFreeCoins));
  player.ReplacePreboosterIgnore(data.PreboosterIgnore);
  // Never cleared, or a reset would earn the reward again.
  if (data.FacebookLoginReward) player.SetFacebookLoginReward(true);
  player.SetShopTutorComplete(data.IsShopTutorComplete);
}

void RestoreBoosters(PlayerDataContext& player, const ResourceData& data) {
  BoosterTutorData locks = Extensions::Load(Paths::BoosterTutorDataFilePath(), BoosterTutorData::Default());
  // ConvertDisabledBoosters moves the amount of this booster to the airplanes, so its unlock must
  // follow, or the moved boosters could stay locked.
  locks.TwoAirplanesPresessionBoosterUnlocked |= locks.RiddleWithRocketsPresessionBoosterUnlocked;
  player.ReplaceBoosterData(BuildInventory(data, locks));
}

void RestoreAccount(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceLevelFailed(data.LevelFailed);
  ReplaceAccountValues(player, data);
  player.ReplaceGlobalVersionData(data.GlobalVersion);
}

// Empties the source, so that a second conversion of the same record adds nothing: 2 and 3 become
// 0 and 5, and stay so.
void MoveAmount(int& from, int& to) { to = static_cast<int>(std::int64_t{to} + std::exchange(from, 0)); }

}  // namespace

void InitializePlayerDataSystem::Initialize() {
  if (!_contexts.playerData.hasSyncVersion()) InitializeInternal(_contexts);
}

void InitializePlayerDataSystem::InitializeInternal(Contexts& contexts) {
  PlayerDataContext& player = contexts.playerData;
  LoadTrace trace;
  trace.Reach(LoadTrace::kBegun);
  TorvixProfile::GetInstance().CheckExistItems();
  trace.Reach(LoadTrace::kPrepared);

  const auto town = LoadShared<SceneStateData>(Paths::SceneDataFilePath());
  trace.Reach(LoadTrace::kTownRead);
  RestoreTown(contexts, town);
  trace.Reach(LoadTrace::kTownLoaded);

  player.ReplaceMiniEventsListData(LoadEvents());
  trace.Reach(LoadTrace::kEventsLoaded);

  UpdatePlayerData(LoadResources());
  trace.Reach(LoadTrace::kResourcesLoaded);

  player.ReplaceFriendsCooldownStateData(LoadShared<FriendsCooldownStateData>(Paths::FriendsFilePath()));
  player.ReplaceAnalyticsTutorStateData(LoadShared<AnalyticsTutorStateData>(Paths::AnalyticsTutorStateFilePath()));
  ABTestingCustom::GetInstance().Init();
  trace.Reach(LoadTrace::kDone);
}

// Works on its own copy, as the conversion changes the record. The conversion must come before the
// restore functions, because RestoreBoosters builds the inventory from the converted amounts.
void InitializePlayerDataSystem::UpdatePlayerData(ResourceData resourceData) {
  ConvertDisabledBoosters(resourceData);
  for (const auto restore : {RestoreProgress, RestoreTimers, RestoreGifts, RestoreBoosters, RestoreAccount}) {
    restore(Contexts::sharedInstance().playerData, resourceData);
  }
}

// Two old boosters end in the same new one, so the amounts add up: 1 RiddleWithRockets, 2
// ReplaceBooster and 4 airplanes give 7 airplanes.
void InitializePlayerDataSystem::ConvertDisabledBoosters(ResourceData& data) {
  MoveAmount(data.ZiveduBooster, data.CrossWithBombPresessionBooster);
  MoveAmount(data.RiddleBooster, data.RiddlePresessionBooster);
  MoveAmount(data.RiddleWithRocketsPresessionBooster, data.TwoAirplanesPresessionBooster);
  MoveAmount(data.ReplaceBooster, data.TwoAirplanesPresessionBooster);
}

void InitializePlayerDataSystem::ClearAll() {
  TorvixProfile& profile = TorvixProfile::GetInstance();
  // All three values are read before the wipe, which would take them with the preferences. The
  // session held by GrpcClientNetwork is used when none is stored.
  const std::string session = Prefs().GetString(NetworkTcpManager::KeySession, *GrpcClientNetwork::SessionID);
  const std::string uid = NetworkTcpManager::GetUID();
  const std::string socialId = profile.GetFBID();

  // In one write, so that the account is never missing from the disk.
  Prefs().ChangeTogether([&] {
    Paths::ClearAll();
    NetworkTcpManager::SetUID(uid);
    profile.SetFBID(socialId);
    Prefs().SetString(NetworkTcpManager::KeySession, session);
  });
}

}  // namespace ember
