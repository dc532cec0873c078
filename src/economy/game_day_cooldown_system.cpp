/*
 * Works out when the game day next changes and tells whether the town is free to show an offer.
 * The change is found on the device's clock, then carried over to the game clock as a distance.
 */
#include "economy/game_day_cooldown_system.h"

#include <cmath>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"

namespace ember {
namespace {

constexpr TimeSpan kDayChange = TimeSpan::FromTicks(10 * TimeSpan::kTicksPerHour);

}  // namespace

// The base class switches first, so the present entities are collected only once the system is
// reacting again.
void GameDayCooldownSystem::SetReacting(bool isReacting) {
  CooldownSystem::SetReacting(isReacting);
  if (isReacting) CollectPresent();
}

DateTime GameDayCooldownSystem::ResetTime(DateTime localNow, DateTime gameNow, int dayMinus) {
  // With `dayMinus` 0, both 08:00 and 15:00 on the 3rd lead to 10:00 on the 4th, 26 and 19 hours
  // away.
  const DateTime reset = (localNow + TimeSpan::FromDays(dayMinus + 1)).Date() + kDayChange;
  const double milliseconds = std::round((reset - localNow).TotalMilliseconds());
  return gameNow + TimeSpan::FromMilliseconds(milliseconds);
}

bool GameDayCooldownSystem::IsTownBusy() const {
  using Has = GameUIMatcher;
  if (_contexts.shared.hasLoading() && _contexts.IsLoading()) return true;
  if (!_contexts.gameUI.Group(Has::AllOf(Has::Instance(), Has::Open())).IsEmpty()) return true;
  const QuestsContext& quests = _contexts.quests;
  if (!quests.hasQuestDirector()) return false;
  const QuestsEntity& director = *quests.questDirectorEntity();
  return director.hasScheduledTasks() && !director.scheduledTasks().value.empty();
}

}  // namespace ember
