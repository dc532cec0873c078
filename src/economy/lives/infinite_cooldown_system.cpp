/*
 * Runs one countdown for four endless boosts, told apart by a row of member pointers into the
 * player data. Setting a boost's component anew leads to React(), which turns the pending time
 * into a later end and either starts the ticking or finishes the boost. While it ticks, SetTime()
 * passes the remaining time to the display or to the player data, and TimerCompleted() puts the
 * end back to idle. Pending time and end live in the component, not in the system, so
 * InfiniteBoosts can add to them from outside.
 */
#include "economy/lives/infinite_cooldown_system.h"

#include <algorithm>

#include "economy/lives/more_lives_popup.h"
#include "ecs/contexts.h"
#include "foundation/time/server_time.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

using Player = PlayerDataContext;

constexpr DateTime kIdle = InfiniteCooldown::DataConst;
constexpr TimeSpan kLongest = InfiniteCooldown::InfLifeLimit;
constexpr TimeSpan kHour = TimeSpan::FromTicks(TimeSpan::kTicksPerHour);

// Each row must keep all its pointers on the same boost. The two null pointers in the first row
// are what IsLives() goes by, so a further boost with a null `formatTime` would be treated as
// endless lives.
constexpr InfiniteCooldownSystem::Boost kBoosts[] = {
    {RewardType::HeartInf, &PlayerDataMatcher::InfiniteLivesCooldown, &Player::hasInfiniteLivesCooldown,
     &Player::infiniteLivesCooldown, &Player::ReplaceInfiniteLivesCooldown, nullptr, nullptr},
    {RewardType::CrossWithBombPreboosterInf, &PlayerDataMatcher::InfinitePreBooster1Cooldown,
     &Player::hasInfinitePreBooster1Cooldown, &Player::infinitePreBooster1Cooldown,
     &Player::ReplaceInfinitePreBooster1Cooldown, &Player::InfPreBooster1FormatTime, &Player::InfPreBooster1Completed},
    {RewardType::RiddlePreboosterInf, &PlayerDataMatcher::InfinitePreBooster2Cooldown,
     &Player::hasInfinitePreBooster2Cooldown, &Player::infinitePreBooster2Cooldown,
     &Player::ReplaceInfinitePreBooster2Cooldown, &Player::InfPreBooster2FormatTime, &Player::InfPreBooster2Completed},
    {RewardType::TwoAirplanesInf, &PlayerDataMatcher::InfinitePreBooster3Cooldown,
     &Player::hasInfinitePreBooster3Cooldown, &Player::infinitePreBooster3Cooldown,
     &Player::ReplaceInfinitePreBooster3Cooldown, &Player::InfPreBooster3FormatTime, &Player::InfPreBooster3Completed},
};

// Dereferences without a check, so the type must have a row in kBoosts.
const InfiniteCooldownSystem::Boost& Row(RewardType type) { return *InfiniteCooldownSystem::Find(type); }

}  // namespace

const InfiniteCooldownSystem::Boost* InfiniteCooldownSystem::Find(RewardType type) {
  const auto* row = std::ranges::find(kBoosts, type, &Boost::type);
  return row == std::end(kBoosts) ? nullptr : row;
}

std::string InfiniteCooldownSystem::FormatRemaining(TimeSpan remaining) {
  // At exactly an hour the short form would read "00:00".
  if (remaining < kHour) return MinutesAndSeconds(remaining);
  // The hours come from the total ticks and so do not wrap at a day: 30 hours, 5 minutes and 7
  // seconds read "30:05:07". They are not padded, so one hour reads "1:00:00".
  return fmt::format("{}:{:02}:{:02}", remaining.Ticks() / TimeSpan::kTicksPerHour, remaining.Minutes(),
                     remaining.Seconds());
}

InfiniteCooldownSystem::InfiniteCooldownSystem(Contexts& contexts, const Boost& boost)
    : CooldownSystem(contexts, boost.watched()), _boost(boost) {}

// Sets the component to the values it already has, so that the system reacts to it at the start; a
// boost never set before begins with no pending time and an idle end.
void InfiniteCooldownSystem::Initialize() {
  Player& player = _contexts.playerData;
  if (!(player.*_boost.has)()) return (player.*_boost.replace)(TimeSpan(), kIdle);
  // A copy, because Cooldown() refers to the very component that is about to be replaced.
  const InfiniteCooldown stored = Cooldown();
  (player.*_boost.replace)(stored.LifeCooldownTime, stored.etaTime);
}

void InfiniteCooldownSystem::SetReacting(bool isReacting) {
  CooldownSystem::SetReacting(isReacting);
  const Player& player = _contexts.playerData;
  if (isReacting && (player.*_boost.has)() && Cooldown().LifeCooldownTime > TimeSpan()) Initialize();
}

void InfiniteCooldownSystem::React(const EntityList<PlayerDataEntity>&) {
  // Leaving before anything is touched keeps the pending time for a later reaction when there is
  // no game clock yet.
  if (!ServerTime::SharedInstance()) return;
  InfiniteCooldown& cooldown = Cooldown();
  const DateTime now = ServerTime::SharedInstance()->Now();
  const TimeSpan added = std::max(TimeSpan(), cooldown.LifeCooldownTime);
  // Applied once: written in place, so that nothing reacts to it, and nothing is added again when the town starts anew.
  cooldown.LifeCooldownTime = TimeSpan();
  // A boost that has run out starts from now, a running one is extended. At 12:00 a grant of 30
  // minutes gives 12:30 after a lapsed end, but 12:50 when the end was 12:20. The limit is also
  // measured from now, so repeated grants cannot push the end beyond it.
  const DateTime from = cooldown.etaTime < now ? now : cooldown.etaTime;
  cooldown.etaTime = std::min(from + added, now + kLongest);

  // With nothing added, a lapsed end has just become exactly now, hence the comparison includes
  // equality.
  if (cooldown.etaTime <= now) return TimerCompleted();
  if (IsLives()) ShowLivesDisplay(true);
  StartTicking();
}

DateTime& InfiniteCooldownSystem::EtaTime() const { return Cooldown().etaTime; }

void InfiniteCooldownSystem::SetTime() {
  const std::string text = FormatRemaining(Remaining());
  Player& player = _contexts.playerData;
  // Pre-level boosters have no view of their own here: text and flag are left in the player data
  // for others to read.
  if (!IsLives()) {
    player.*_boost.formatTime = text;
    player.*_boost.completed = false;
    return;
  }
  if (const Ref<TopPanel> panel = TopPanel::Of(_contexts)) panel->UpdateLivesTimer(text);
  if (const Ref<MoreLivesPopup> popup = MoreLivesPopup::Of(_contexts)) popup->UpdateEndlessTimerCounter(text);
}

void InfiniteCooldownSystem::TimerCompleted() {
  // Idle is the mark by which MoreLivesPopup knows on opening that the boost is over, so it is set
  // before the displays change.
  Cooldown().etaTime = kIdle;
  StopTicking();
  if (IsLives()) return ShowLivesDisplay(false);
  _contexts.playerData.*_boost.completed = true;
}

InfiniteCooldown& InfiniteCooldownSystem::Cooldown() const { return (_contexts.playerData.*_boost.cooldown)(); }

// Either view may be absent, and each is refreshed on its own.
void InfiniteCooldownSystem::ShowLivesDisplay(bool isEndless) const {
  if (const Ref<MoreLivesPopup> popup = MoreLivesPopup::Of(_contexts)) popup->SetEndlessMode(isEndless);
  if (const Ref<TopPanel> panel = TopPanel::Of(_contexts)) panel->UpdateLivesCounter();
}

InfiniteLivesComponentCooldownSystem::InfiniteLivesComponentCooldownSystem(Contexts& contexts)
    : InfiniteCooldownSystem(contexts, Row(RewardType::HeartInf)) {}

InfinitePreBooster1ComponentCooldownSystem::InfinitePreBooster1ComponentCooldownSystem(Contexts& contexts)
    : InfiniteCooldownSystem(contexts, Row(RewardType::CrossWithBombPreboosterInf)) {}

InfinitePreBooster2ComponentCooldownSystem::InfinitePreBooster2ComponentCooldownSystem(Contexts& contexts)
    : InfiniteCooldownSystem(contexts, Row(RewardType::RiddlePreboosterInf)) {}

InfinitePreBooster3ComponentCooldownSystem::InfinitePreBooster3ComponentCooldownSystem(Contexts& contexts)
    : InfiniteCooldownSystem(contexts, Row(RewardType::TwoAirplanesInf)) {}

}  // namespace ember
