/*
 * Pays out a stored list of rewards once and then closes the window. StoreRewards arms the claim
 * and GetReward walks the list: GrantEntry credits boosters and endless rewards at once, while
 * coins and lives pass through to ShowRewardAnimation and are credited through CreditCoinsOrLives.
 * The walk may grow as it goes, because a locked endless booster is swapped for plain ones. A
 * timer then runs CloseAfterClaim, which also settles a pending Facebook login reward. The title
 * and text helpers turn localization keys, counts and minutes into what the window shows.
 */
#include "economy/windows/base_reward_window.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/lives/infinite_boosts.h"
#include "economy/rewards_manager.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/localization.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/scene/scene_fields.h"
#include "engine/streams/stream.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/time/time_helper.h"
#include "persistence/boosters/booster_data.h"
#include "social/analytics/firebase_manager.h"
#include "town/quests/window/quest_window.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

constexpr float kCloseDelaySeconds = 1.0f;
/// A still locked endless pre-level booster becomes one plain booster for each started five minutes.
constexpr int kMinutesPerPlainBooster = 5;

// Ties an endless booster to the id its unlock level is looked up by and to the plain booster
// given while it is locked.
struct EndlessPrebooster {
  RewardType type;
  const char* configId;
  RewardType plainType;
};

// GrantEntry finds an endless booster's rules here, so a new endless type needs a row as well as a
// case there and a place in CountsMinutes.
constexpr EndlessPrebooster kEndlessPreboosters[] = {
    {RewardType::CrossWithBombPreboosterInf, BoosterData::CROSS_WITH_BOMB_PREBOOSTER,
     RewardType::CrossWithBombPrebooster},
    {RewardType::RiddlePreboosterInf, BoosterData::RIDDLE_PREBOOSTER, RewardType::RiddlePrebooster},
    {RewardType::TwoAirplanesInf, BoosterData::RIDDLE_WITH_ROCKETS_PREBOOSTER, RewardType::TwoAirplanes},
};

// The boosters that a temporary reward lends; the pre-level ones are added to the stock for good
// even then.
bool IsLevelBooster(RewardType type) {
  return type == RewardType::Sling || type == RewardType::Zivaver || type == RewardType::Glove;
}

// Does nothing when there is no analytics manager.
void ReportEarned(RewardType type, const std::string& source, int count) {
  if (FirebaseManager* analytics = Analytics()) analytics->EarnVirtualCurrencyRecommended(type, source, count);
}

/// The level at which a pre-level booster opens. The third endless booster is configured under its plain booster's id
/// in this game; one that is not configured at all is taken as open.
int UnlockLevel(const EndlessPrebooster& endless) {
  const ConfigurableRoot* configurable = Contexts::sharedInstance().assets.configurableRoot().value.Get();
  if (!configurable || !configurable->PreboosterConfig.Get()) return 0;
  const PreboosterConfig& config = *configurable->PreboosterConfig;
  // The endless booster's own id is tried against the whole config before the plain one's, so its
  // own entry wins when both exist.
  for (const char* id : {endless.configId, Reward::BoosterId(endless.plainType)}) {
    for (const PreboosterConfig::PreboosterInfo& info : config.PreboosterInfos) {
      if (info.id == id) return info.unlockLevel;
    }
  }
  EngineLog::Warning(std::string("No pre-level booster is configured as ") + endless.configId);
  // Level 0 makes the comparison in GrantEntry pass, so the endless booster is granted as it is.
  return 0;
}

/// Credits one entry of the walk, and names what its icon flies as: an endless booster that is still locked flies
/// with the count of plain boosters that it turns into, which are appended to the walk.
Reward GrantEntry(const Reward& entry, bool isTemporary, const std::string& source, std::vector<Reward>& walk) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  BoosterData& boosters = *player.boosterData().value;
  switch (entry.type) {
    case RewardType::Sling:
    case RewardType::Zivaver:
    case RewardType::Glove:
    case RewardType::CrossWithBombPrebooster:
    case RewardType::RiddlePrebooster:
    case RewardType::TwoAirplanes:
      if (isTemporary && IsLevelBooster(entry.type)) {
        // Lent for the next level only: the loan is taken back from the stock when the level ends, so it goes into
        // the stock here, once.
        boosters.GrantTemporaryBooster(Reward::BoosterId(entry.type), entry.count);
      } else {
        // Only this branch reports the booster as earned; a loan is not reported.
        boosters.GetInfo(Reward::BoosterId(entry.type))->AddAmount(entry.count);
        ReportEarned(entry.type, source, entry.count);
      }
      return entry;
    case RewardType::HeartInf: {
      InfiniteBoosts::Grant(player, entry.type, TimeSpan::FromMinutes(entry.count));
      const int maxLives = RewardsManager::GetMaxLives();
      // Lives are filled up to the maximum, but a stock above it is left alone: with a maximum of
      // 5, 3 becomes 5 and 7 stays 7.
      if (player.lives().value.Data() <= maxLives) player.ReplaceLives(maxLives);
      ReportEarned(entry.type, source, entry.count);
      return entry;
    }
    case RewardType::CrossWithBombPreboosterInf:
    case RewardType::RiddlePreboosterInf:
    case RewardType::TwoAirplanesInf:
      for (const EndlessPrebooster& endless : kEndlessPreboosters) {
        if (endless.type != entry.type) continue;
        // The unlock level itself counts as open: with an unlock level of 12, a player on 12 gets
        // the endless booster and one on 11 gets plain ones.
        if (Contexts::Match3Level() >= UnlockLevel(endless)) {
          InfiniteBoosts::Grant(player, entry.type, TimeSpan::FromMinutes(entry.count));
          ReportEarned(entry.type, source, entry.count);
          return entry;
        }
        // Rounds up: 15 minutes give 3 plain boosters, and 16 give 4.
        const int plain = (entry.count + kMinutesPerPlainBooster - 1) / kMinutesPerPlainBooster;
        // The plain boosters are credited and reported when the walk reaches them, not here.
        // Appending may move the vector's storage, so `entry` must not refer to an element of
        // `walk`.
        walk.push_back({endless.plainType, plain});
        return {entry.type, plain};
      }
      return entry;
    default:
      // Coins and lives are credited by the layout as it flies them; the rest grants nothing.
      return entry;
  }
}

}  // namespace

void BaseRewardWindow::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("titleName", titleName);
  fields("dayFinishedTitle", dayFinishedTitle);
  fields("rewardTitle", rewardTitle);
  fields("RewardNameLocalKeys", RewardNameLocalKeys);
  fields.Action("GetReward", this, &BaseRewardWindow::GetReward);
}

// An empty key or a window without a title label leaves the title as it is.
void BaseRewardWindow::ShowTitle(const std::string& key) {
  if (!titleName || key.empty()) return;
  // A key without a category is one of the story's.
  const std::string term = key.find('/') == std::string::npos ? std::string(LocalizationWrapper::KeyPrefix) + key : key;
  // A label that has a LocalizedText gets the key, not the finished text, so that component stays
  // in charge of the wording.
  if (LocalizedText* automatic = titleName->GetNode().Get<LocalizedText>()) return automatic->SetKey(term);
  titleName->text = TextKey{term}.Text();
}

// Besides the title, this decides whether GetReward starts a match after paying: it does for a
// video reward only.
void BaseRewardWindow::ChangeRewardScreenSettings(bool isVideoReward) {
  ShowTitle(isVideoReward ? rewardTitle : dayFinishedTitle);
  startAfterReward = isVideoReward;
}

void BaseRewardWindow::SetTitle(std::string textId) { ShowTitle(textId); }

// Replaces any list stored before instead of adding to it, and arms GetReward for one claim.
void BaseRewardWindow::StoreRewards(std::vector<Reward> list, bool temporary, std::string source) {
  rewards = std::move(list);
  _hasRewards = true;
  isTemporary = temporary;
  rewardSource = std::move(source);
}

// For these types a reward's count is a length in minutes, which GrantEntry turns into a time span
// and RewardLine into a duration.
bool BaseRewardWindow::CountsMinutes(RewardType type) {
  return type == RewardType::HeartInf || type == RewardType::CrossWithBombPreboosterInf ||
         type == RewardType::RiddlePreboosterInf || type == RewardType::TwoAirplanesInf;
}

// Leaves out a part that is zero: 120 shows 2 hours, 90 shows 1 hour and 30 minutes, 45 shows
// minutes alone. Zero or less gives an empty text.
std::string BaseRewardWindow::DurationText(int minutes) {
  constexpr int kMinutesPerHour = 60;
  const int hours = minutes / kMinutesPerHour;
  const int rest = minutes % kMinutesPerHour;
  const std::string hoursWord = TimeHelper::ShortHour();
  const std::string minutesWord = TimeHelper::ShortMinute();
  if (hours >= 1 && rest == 0) return fmt::format("{}{}", hours, hoursWord);
  if (hours >= 1 && rest > 0) return fmt::format("{}{} {}{}", hours, hoursWord, rest, minutesWord);
  if (hours == 0 && rest > 0) return fmt::format("{}{}", rest, minutesWord);
  return {};
}

// Puts the name on the first line and the amount below it, as a duration or as "x3"; without a
// name the amount stands alone, and a plain count then loses its "x".
std::string BaseRewardWindow::RewardLine(const Reward& reward) const {
  std::string name;
  for (const RewardLocalKey& key : RewardNameLocalKeys) {
    if (key.type != reward.type) continue;
    const std::string term = key.localizationKey.find('/') == std::string::npos
                                 ? std::string(LocalizationWrapper::KeyPrefix) + key.localizationKey
                                 : key.localizationKey;
    // A key without a text names nothing.
    if (!key.localizationKey.empty() && TextKey{term}.Text() != term) name = TextKey{term}.Text();
    // The first entry for the type decides, even when its key turned out to have no text.
    break;
  }
  if (CountsMinutes(reward.type)) {
    const std::string time = DurationText(reward.count);
    return name.empty() ? time : name + "\n" + time;
  }
  const std::string count = std::to_string(reward.count);
  return name.empty() ? count : name + "\nx" + count;
}

void BaseRewardWindow::CreditCoinsOrLives(RewardType rewardType, int count) {
  CreditCoinsOrLives(rewardType, count, rewardSource);
}

// Adds to the current stock with no upper limit applied here. A type other than Heart or Coin
// changes nothing and is not reported, though the save entity below is still created.
void BaseRewardWindow::CreditCoinsOrLives(RewardType rewardType, int count, const std::string& source) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (rewardType == RewardType::Heart) {
    player.ReplaceLives(player.lives().value + count);
    ReportEarned(rewardType, source, count);
  } else if (rewardType == RewardType::Coin) {
    player.ReplaceCoins(player.coins().value + count);
    ReportEarned(rewardType, source, count);
  }
  player.CreateEntity().AddSaveData(DataTypes::Resources);
}

void BaseRewardWindow::GetReward() {
  if (_contexts && _contexts->gameUI.hasGameUIView()) _contexts->gameUI.gameUIView().value->Play(true, false, false);
  if (!_hasRewards) return;
  // Cleared before anything is granted, so a second click during the closing delay, or a call from
  // within the walk, cannot pay the list again.
  _hasRewards = false;

  // The walk is a copy because GrantEntry may append to it; it is gone through by index, with the
  // size read anew each time, so that appended entries are paid too.
  std::vector<Reward> walk = rewards;
  for (std::size_t index = 0; index < walk.size(); ++index) {
    // Copied out of the vector, since GrantEntry may append to `walk` and still reads the entry
    // afterwards.
    const Reward entry = walk[index];
    const Reward flown = GrantEntry(entry, isTemporary, rewardSource, walk);
    // Set before the animation call, so that code run by it finds the index of the entry being
    // flown.
    _walkIndex = static_cast<int>(index);
    // Takes what GrantEntry returned, not the entry itself: a locked endless booster of 15 minutes
    // flies with a count of 3, and the 3 plain ones fly later as an entry of their own.
    ShowRewardAnimation(flown.type, flown.count);
  }
  rewards.clear();

  // The match is started before the closing delay, and only when the player is not in one already.
  if (startAfterReward && !isMatch3() && _contexts) _contexts->StartMatch3();
  Stream::Timer(kCloseDelaySeconds).Then(Stream::Do([this] { CloseAfterClaim(); })).Subscribe(this);
  OnRewardsCredited();
}

// Runs after the delay, when the contexts may have been reset, so an exception is logged here and
// goes no further.
void BaseRewardWindow::CloseAfterClaim() {
  try {
    if (Entity) Entity->SetClose(true);
    PlayerDataContext& player = Contexts::sharedInstance().playerData;
    // The group is remembered by OnOpenAction; a window that never went through it looks the group
    // up now.
    EntityGroup<PlayerDataEntity>& rewarded =
        _openFacebook ? *_openFacebook : player.Group(PlayerDataMatcher::OpenFacebookLoginReward());
    const EntityList<PlayerDataEntity> pending = rewarded.Entities();
    // Goes on only for exactly one pending login reward; with none or several, nothing is
    // destroyed and the quest tasks are not touched.
    if (pending.Count() != 1) return;
    pending[0].Destroy();
    QuestsContext& quests = Contexts::sharedInstance().quests;
    if (quests.hasQuestDirector()) {
      QuestsEntity& director = *quests.questDirectorEntity();
      // The tasks are put back with their own value, so the list itself does not change.
      director.ReplaceScheduledTasks(director.scheduledTasks().value);
    }
  } catch (const std::exception& error) {
    EngineLog::Error(std::string("Don`t worry. possible reset exception: ") + error.what());
  }
}

void BaseRewardWindow::OnOpenAction() {
  BasePopup::OnOpenAction();
  _openFacebook = &Contexts::sharedInstance().playerData.Group(PlayerDataMatcher::OpenFacebookLoginReward());
}

void BaseRewardWindow::OnCloseAction() {
  BasePopup::OnCloseAction();
  // HasPopup is asked first, so GetPopup is called only for a quest window that is there.
  if (!_contexts || !_contexts->HasPopup("QuestWindow")) return;
  const Ref<QuestWindow> questWindow = _contexts->GetPopup<QuestWindow>();
  // The bar is forced to zero only while the quest window is inactive; one that is showing keeps
  // its progress.
  if (questWindow && !questWindow->GetNode().IsActive()) questWindow->ForceChangeProgressBar(0, 0);
}

}  // namespace ember
