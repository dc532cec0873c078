/*
 * Hears the player's `ConvertProfile` request, changes the components as its direction demands and
 * then starts a save that waits for the town. `React` reads the request and `Carry` picks the
 * path: a smart sync of a few values, the whole profile, or the save alone. The Apply functions
 * each move one part of a parsed `ServerSaves` into the contexts. A flag shared with the waiting
 * routine keeps a second save from being started while one waits.
 */
#include "persistence/saving/sync_player_data_system.h"

#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_manager.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "foundation/coroutine_helper.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/saving/saved_player_values.h"
#include "persistence/saving/server_saves.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/torvix_profile.h"
#include "town/characters/characters_helper.h"
#include "town/quests/quest_helper.h"

namespace ember {
namespace {

// How long the waiting save sleeps between two looks at the active scene.
constexpr float kTownPollSeconds = 0.01f;

bool IsTownActive() { return EqualsIgnoringCase(Scenes().Active().Name(), SceneNames::Game); }

/// The in-memory apply keeps the device's state when the profile cannot be read: nothing is half taken.
std::optional<ServerSaves> ReadProfile() {
  try {
    return ServerSaves::Read(TorvixProfile::GetInstance().GetProfileData());
  } catch (const std::exception& error) {
    EngineLog::Warning(
        fmt::format("The server's profile cannot be read, and the device's progress stays: {}", error.what()));
    // Callers must tell this apart from a profile that was read but has parts missing: here
    // nothing may be applied.
    return std::nullopt;
  }
}

// The present characters are removed before the new ones are loaded; otherwise both sets would
// stand in the town together.
void ApplyCharacters(Contexts& contexts, const ServerSaves& saves) {
  Log::Message("Characters: " + saves.characters);
  CharactersHelper::KillEntities(contexts);
  CharactersHelper::LoadCharacterStateFromJson(saves.characters);
}

void ApplyEvents(PlayerDataContext& player, const ServerSaves& saves) {
  Log::Message("events: " + saves.eventsText);
  Log::Message("calendar: " + saves.calendarText);
  // Events are built from the list and the calendar together, so with either one missing the
  // player's events stay as they are.
  if (!saves.events || !saves.calendar) return;
  // Set before the calendar is passed on. It changes the calendar that `saves` points to, although
  // `saves` itself is const.
  saves.calendar->FromServer = true;
  player.ReplaceMiniEventsListData(
      EventsHelper::GetMiniEventData(std::make_shared<MiniEventsListData>(*saves.events), saves.calendar));
}

// The name goes to its file at once and does not wait for the save in town. An empty name leaves
// both the component and the file alone.
void ApplyPlayerName(PlayerDataContext& player, const std::string& name) {
  if (name.empty()) return;
  player.ReplacePlayerName(name);
  Extensions::Save(name, Paths::PlayerNameFilePath());
}

/// The story starts again from the new record, for a profile that replaces the one in play.
void ReplayStory(Contexts& contexts, ActiveQuestsStateData& quests) {
  // The flags of the old story are cleared first. Done after `MakeActive`, this would switch off
  // the quests that the new record has just started.
  for (QuestsEntity& quest : contexts.quests.Group(QuestsMatcher::Active()).Entities()) {
    quest.SetActive(false);
    quest.SetCompleted(false);
  }
  // The configured root may not be loaded yet, and null is then passed on.
  const ConfigurableRoot* configurable =
      contexts.assets.hasConfigurableRoot() ? contexts.assets.configurableRoot().value.Get() : nullptr;
  QuestHelper::MakeActive(contexts.quests, quests, configurable);
  QuestHelper::MarkCompletedQuests(contexts.quests, quests);
}

void ApplyQuests(Contexts& contexts, const ServerSaves& saves, SyncDirection direction) {
  std::shared_ptr<ActiveQuestsStateData> quests;
  if (saves.quests) {
    quests = std::make_shared<ActiveQuestsStateData>(*saves.quests);
    Log::Message("activeQuestsStateData: " + ToJson(*quests));
    // Migrated after the log line, which therefore shows the record as it arrived, and before the
    // player receives it.
    quests->MigrateTranslit();
  }
  // Replaced even when the profile has no quests: the component then holds null instead of the
  // device's old record.
  contexts.playerData.ReplaceActiveQuestsStateData(quests);
  // Only this direction restarts the quests in play; `FromServerStart` just leaves the record in
  // the component.
  if (direction == SyncDirection::FromServerMain && quests) ReplayStory(contexts, *quests);
}

// The values here are taken as the server has them, except the format version, which can only
// rise. With 5 on the device, a server's 4 is ignored and a 6 is taken; a device that has none
// takes any.
void ApplyProgressValues(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceVersion(data.Version);
  player.ReplaceSyncVersion(data.SyncVersion);
  player.ReplaceWheelFreeSpins(data.FreeWheelSpins);
  player.ReplaceWheelGamesCounter(data.WheelGamesCounter);
  player.ReplaceWheelTutorSpin(data.WheelTutorSpin);
  player.ReplaceCurrentQuestsCompleted(data.CurrentQuestsCompleted);
  player.ReplaceRateUsNextOpen(data.RateUSNextOpenTime);
  ReplaceAccountValues(player, data);
  // An older format on the server never takes the device back.
  if (!player.hasGlobalVersionData() || data.GlobalVersion > player.globalVersionData().value) {
    player.ReplaceGlobalVersionData(data.GlobalVersion);
  }
}

void ApplyTimers(PlayerDataContext& player, const ResourceData& data) {
  // Zero means that the record has no start time, and the device's own stays. The other times have
  // no such check: a zero there becomes the base instant of `SavedInstant`.
  if (data.EtaStartTime > 0) player.ReplaceStartTime(SavedInstant(data.EtaStartTime));
  player.ReplaceLivesCooldown(SavedInstant(data.EtaLiveTime));
  player.ReplaceWheelAfterClaimCooldown(SavedInstant(data.EtaWheelClaimTime));
  ReplaceInfiniteCooldowns(player, data);
  player.ReplaceDailyBonusCooldown(SavedInstant(data.EtaDailyBonus));
  player.ReplaceFreeDailyCoinsCooldown(SavedInstant(data.EtaFreeCoins));
  player.ReplaceWheelFreeSpinsCooldown(SavedInstant(data.EtaFreeSpinsTime));
}

// The claim flags follow the server even when that turns a claimed gift back into an unclaimed
// one. The login reward is the exception: a true on the device is left alone.
void ApplyGifts(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceFreeDailyCoinsClaimed(data.IsFreeCoinsClaimed);
  player.ReplaceDailyBonusClaimed(data.IsDailyClaimed);
  player.ReplaceDailyBonusClaimedFinaly(data.IsDailyClaimedFinaly);
  player.ReplaceWheelCompletedClaim(data.IsWheelCompletedClaim);
  player.ReplaceDailyBonusIndex(data.CurrentDailyIndex);
  // Once paid, the reward for the social login is never paid again.
  if (!player.isFacebookLoginReward()) player.SetFacebookLoginReward(data.FacebookLoginReward);
  player.SetShopTutorComplete(data.IsShopTutorComplete);
}

/// The ten boosters of the inventory, in the order in which a new one is made.
constexpr const char* kInventoryBoosters[] = {
    BoosterData::RIDDLE_BOOSTER,
    BoosterData::SLINGSHOT_BOOSTER,
    BoosterData::ZIVAVER_BOOSTER,
    BoosterData::TRIO_BOOSTER,
    BoosterData::REPLACE_BOOSTER,
    BoosterData::GLOVE_BOOSTER,
    BoosterData::CROSS_WITH_BOMB_PREBOOSTER,
    BoosterData::RIDDLE_PREBOOSTER,
    BoosterData::RIDDLE_WITH_ROCKETS_PREBOOSTER,
    BoosterData::TWO_AIRPLANES_PREBOOSTER,
};

/// The inventory's amounts and locks by id, as the saved records name them.
struct BoosterRecord {
  int& amount;
  bool& unlocked;
};

// The result holds references into the caller's `amounts` and `locks`, so it must not outlive
// them. The table itself can go, because copying a record copies its references and not the
// numbers.
BoosterRecord RecordOf(std::string_view id, BoosterAmounts& amounts, BoosterTutorData& locks) {
  // Every id in `kInventoryBoosters` needs a row here, or building the inventory throws. The names
  // do not always match: `TRIO_BOOSTER` is kept in the `ZiveduBooster` fields.
  const std::pair<const char*, BoosterRecord> records[] = {
      {BoosterData::RIDDLE_BOOSTER, {amounts.RiddleBooster, locks.RiddleBoosterUnlocked}},
      {BoosterData::SLINGSHOT_BOOSTER, {amounts.SlingshotBooster, locks.SlingshotBoosterUnlocked}},
      {BoosterData::ZIVAVER_BOOSTER, {amounts.ZivaverBooster, locks.ZivaverBoosterUnlocked}},
      {BoosterData::TRIO_BOOSTER, {amounts.ZiveduBooster, locks.ZiveduBoosterUnlocked}},
      {BoosterData::REPLACE_BOOSTER, {amounts.ReplaceBooster, locks.ReplaceBoosterUnlocked}},
      {BoosterData::GLOVE_BOOSTER, {amounts.GloveBooster, locks.GloveBoosterUnlocked}},
      {BoosterData::CROSS_WITH_BOMB_PREBOOSTER,
       {amounts.CrossWithBombPresessionBooster, locks.CrossWithBombPresessionBoosterUnlocked}},
      {BoosterData::RIDDLE_PREBOOSTER, {amounts.RiddlePresessionBooster, locks.RiddlePresessionBoosterUnlocked}},
      {BoosterData::RIDDLE_WITH_ROCKETS_PREBOOSTER,
       {amounts.RiddleWithRocketsPresessionBooster, locks.RiddleWithRocketsPresessionBoosterUnlocked}},
      {BoosterData::TWO_AIRPLANES_PREBOOSTER,
       {amounts.TwoAirplanesPresessionBooster, locks.TwoAirplanesPresessionBoosterUnlocked}},
  };
  for (const auto& [name, record] : records) {
    if (id == name) return record;
  }
  throw MissingError(fmt::format("No booster is called {}", id));
}

// Builds a new inventory from two sources. Locks come from the server, or from the device when the
// server sent none; amounts start as the server's and give way to the device's own stock when it
// has one. With 3 gloves on the device and 7 on the server, the player keeps 3, while the glove's
// lock is the server's.
std::shared_ptr<BoosterData> MergedInventory(PlayerDataContext& player, const ResourceData& server,
                                             const std::optional<BoosterTutorData>& serverLocks) {
  BoosterTutorData locks;
  if (serverLocks) {
    locks = *serverLocks;
  } else {
    EngineLog::Message("No boosterTutorData in save. Use local.");
    locks = player.CreateBoosterTutorData();
  }
  // A copy of just the amounts part of the record, so that `TakeAmounts` can overwrite it and the
  // server's record stays unchanged.
  BoosterAmounts amounts = static_cast<const BoosterAmounts&>(server);
  BoosterData* own = player.hasBoosterData() ? player.boosterData().value.get() : nullptr;
  if (own) amounts.TakeAmounts(*own);

  auto inventory = std::make_shared<BoosterData>();
  // Goes through the fixed list, so every inventory gets the same ten boosters in the same order,
  // whatever the sources hold.
  for (const char* id : kInventoryBoosters) {
    const BoosterRecord record = RecordOf(id, amounts, locks);
    inventory->ChangeLock(id, record.unlocked, record.amount);
  }
  if (own && own->TemporaryBooster) {
    const std::shared_ptr<BoosterInfo>& loan = own->TemporaryBooster;
    // A booster on loan is carried over: its amount is added to the entry with the same id, which
    // the loop above must have made already.
    inventory->GetInfo(loan->Id)->AddAmount(loan->Amount);
    // Cloned, so that the old inventory and the new one do not share one loan.
    inventory->TemporaryBooster = loan->Clone();
  }
  return inventory;
}

// Also the last part of taking a whole profile, through `ApplyProgress`, so both ways merge
// boosters alike. Without a progress record nothing changes, not even the locks.
void SmartSyncWith(PlayerDataContext& player, const ServerSaves& saves) {
  if (!saves.resources) return;
  const ResourceData& server = *saves.resources;
  player.ReplaceCurrentMatch3Level(server.CurrentMatchThreeLevel);
  player.ReplaceQuestWindowLastMatch3Level(server.QuestWindowLastMatchThreeLevel);
  player.ReplaceCoins(SafeInt(server.Coins));
  player.ReplaceCoinsLevel(server.CoinsLevel);
  player.ReplaceStars(server.Stars);
  player.ReplaceLives(SafeInt(static_cast<std::int64_t>(server.Lives)));
  // Must run while the player still has the old booster data, because the merge reads the device's
  // stock from it.
  player.ReplaceBoosterData(MergedInventory(player, server, saves.boosterTutorData));
}

// Takes the flag by value, so the routine's own share keeps it alive if the system is destroyed
// during the wait. For the same reason it reaches the contexts through the shared instance and not
// through the system.
Routine SaveOnceInTown(std::shared_ptr<bool> isWaiting) {
  *isWaiting = true;
  // Sleeps before it looks, so even in an active town at least one pause comes before the save,
  // and changes made in the meantime are saved too.
  do {
    co_await Seconds{kTownPollSeconds};
  } while (!IsTownActive());
  EngineLog::Message("SET SAVE DATA");
  Contexts::sharedInstance().playerData.Save();
  *isWaiting = false;
}

}  // namespace

SyncPlayerDataSystem::SyncPlayerDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::ConvertProfile()), _contexts(contexts) {
  // Picks up a request that was set before this system existed and that it could not have heard as
  // a change.
  CollectPresent();
}

void SyncPlayerDataSystem::SetReacting(bool isReacting) {
  ReactiveSystem::SetReacting(isReacting);
  // Comes after the base class has switched reacting on, and looks for a request that was set
  // while it was off.
  if (isReacting) CollectPresent();
}

// Ignores the list and reads the value from the context, since there is one request and the
// collected entity may have lost it by now.
void SyncPlayerDataSystem::React(const EntityList<PlayerDataEntity>&) {
  if (const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance) manager->LeaveCoroutine();
  PlayerDataContext& player = _contexts.playerData;
  if (!player.hasConvertProfile()) return;
  // Copied out, because the component is gone by the end of this method.
  const SyncDirection direction = player.convertProfile().value;
  // Removed also when carrying it out fails, so that the next request is heard.
  struct RemoveRequest {
    PlayerDataContext& player;
    ~RemoveRequest() {
      // Checked again, since the request may have been removed while it was carried out.
      if (player.hasConvertProfile()) player.RemoveConvertProfile();
    }
  } removeRequest{player};
  Carry(direction);
}

void SyncPlayerDataSystem::Carry(SyncDirection direction) {
  ServerLog::SetMessage("Sync Server: " + EnumName(direction));
  switch (direction) {
    // Smart sync takes its values and then falls into the save, which also starts when the profile
    // could not be read.
    case SyncDirection::FromServerSmartSync:
      SmartSync();
      [[fallthrough]];
    // Nothing asks for `ToServer`; a full save is what sends the device's progress.
    case SyncDirection::ToServer:
    case SyncDirection::NotSync:
      return StartSave();
    case SyncDirection::FromServerStart:
    case SyncDirection::FromServerMain:
      // Starts its own save, and only after the profile has been applied; a refused profile leads
      // to none.
      return ApplyServerProfile(direction);
  }
}

void SyncPlayerDataSystem::SmartSync() {
  if (const std::optional<ServerSaves> saves = ReadProfile()) SmartSyncWith(_contexts.playerData, *saves);
}

// Decides before it changes anything: an unreadable profile, or one without a progress record,
// returns while the components are still untouched. After that each part goes in by itself, and a
// missing one is handled by its own function.
void SyncPlayerDataSystem::ApplyServerProfile(SyncDirection direction) {
  std::optional<ServerSaves> saves = ReadProfile();
  if (!saves) return;
  if (!saves->resources) {
    EngineLog::Warning("The server's profile holds no progress, and the device's stays");
    return;
  }
  PlayerDataContext& player = _contexts.playerData;

  ApplyCharacters(_contexts, *saves);
  std::shared_ptr<SceneStateData> town;
  if (saves->objects) {
    // Moves the town out of `saves`, so nothing below may read `saves->objects` again.
    town = std::make_shared<SceneStateData>(std::move(*saves->objects));
    Log::Message("sceneStateData: " + ToJson(*town));
  } else {
    EngineLog::Message("The server's profile has no town, and the device's stays");
  }
  ApplyEvents(player, *saves);
  if (town) {
    ReplaceTown(_contexts, town);
    // Logged after `ReplaceTown`, which may have filled an empty scene with the start scene.
    Log::Message("sceneStateData.ActiveScene: " + town->ActiveScene);
  }
  ApplyPlayerName(player, saves->playerName);
  ApplyQuests(_contexts, *saves, direction);
  ApplyProgress(*saves);

  // Unlike the town, missing friends do not keep the device's record: an empty one takes its
  // place.
  player.ReplaceFriendsCooldownStateData(saves->friends
                                             ? std::make_shared<FriendsCooldownStateData>(std::move(*saves->friends))
                                             : std::make_shared<FriendsCooldownStateData>());
  StartSave();
}

// Account values, timers and gifts come first, then the values shared with smart sync, and last
// the three that only a whole profile brings.
void SyncPlayerDataSystem::ApplyProgress(const ServerSaves& saves) {
  if (!saves.resources) return;
  PlayerDataContext& player = _contexts.playerData;
  const ResourceData& server = *saves.resources;
  Log::Message("serverResourceData: " + ToJson(server));
  ApplyProgressValues(player, server);
  ApplyTimers(player, server);
  ApplyGifts(player, server);
  SmartSyncWith(player, saves);
  player.ReplaceLevelFailed(server.LevelFailed);
  player.ReplacePreboosterIgnore(server.PreboosterIgnore);
  player.ReplacePurchaseCounter(server.PurchaseCounter);
}

// A save that already waits will store whatever holds when it runs, so a second one would add
// nothing.
void SyncPlayerDataSystem::StartSave() {
  if (*_startSaveData) return;
  CoroutineHelper::Instance().StartRoutine(SaveData());
}

// Does not look at the flag itself; `StartSave` does that before it calls this.
Routine SyncPlayerDataSystem::SaveData() { return SaveOnceInTown(_startSaveData); }

}  // namespace ember
