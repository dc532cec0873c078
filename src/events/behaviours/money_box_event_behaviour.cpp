/*
 * Fills a box with coins from won levels and sells its content. `LevelCompleted` adds the coins
 * and leaves a flag, which a later `LevelChanged` turns into the coin flight once the town is in
 * front. The button's picture and the flight both depend on `GetCurrentState`, which compares the
 * content with the entry's two bounds. `Buy` fixes the amount on the offer before the purchase
 * runs.
 */
#include "events/behaviours/money_box_event_behaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_manager.h"
#include "events/behaviours/event_behaviour_lookup.h"
#include "events/buttons/event_money_box_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"

namespace ember {
namespace {

constexpr const char* kMinValueKey = "min_value";
constexpr const char* kMaxValueKey = "max_value";
constexpr const char* kCoinsCoeffKey = "coins_coeff";
/// Put in place of a coefficient below 1.
constexpr int kDefaultCoinsCoeff = 4;

/// Nothing for a value that is missing or no whole number.
std::optional<int> ReadInt(const CalendarBaseEventHandler& entry, const char* key) {
  if (std::ranges::find(entry.key_value, std::string_view(key), &KeyValue::key) == entry.key_value.end())
    return std::nullopt;
  return ParseNumber<int>(entry.GetValue(key));
}

int CoinsInBox(const PlayerDataContext& player) { return player.hasCoinsInBox() ? player.coinsInBox().value : 0; }

int LastLevelCoins(const PlayerDataContext& player) {
  return player.hasMatch3LevelRewardCoins() ? player.match3LevelRewardCoins().value : 0;
}

/// The sum, held at the largest content that can be stored.
int AddClamped(int content, std::int64_t added) {
  // Added in 64 bits, since an `int` could overflow before the clamp: 2147483000 and 1000 more are
  // held at 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(content) + added;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

bool IsTownInFront() { return EqualsIgnoringCase(Scenes().Active().Name(), SceneNames::Game); }

/// The entity of a started event, or null.
PlayerDataEntity* StartedEvent(std::string_view id) {
  // An entity can exist before its event has started, so its presence alone is not enough.
  PlayerDataEntity* event = event_lookup::EntityOf(id);
  return event && event->hasEventTrackableData() && event->eventTrackableData().isStarted ? event : nullptr;
}

}  // namespace

int MoneyBoxEventBehaviour::GetCurrentState() const {
  const std::shared_ptr<CalendarBaseEventHandler> entry = event_lookup::EntryOf(_eventID);
  if (!entry) return static_cast<int>(eStates::NonePurchasable);
  // A bound that is missing or unreadable counts as 0, as the popup reads it.
  const int min = ReadInt(*entry, kMinValueKey).value_or(0);
  const int max = ReadInt(*entry, kMaxValueKey).value_or(0);
  const int coins = CoinsInBox(Contexts::sharedInstance().playerData);
  // With bounds 100 and 500, 99 coins are not for sale, 100 are, and 500 are full. The maximum is
  // tested first, because a full box passes the minimum as well.
  if (coins >= max) return static_cast<int>(eStates::Full);
  if (coins >= min) return static_cast<int>(eStates::Purchasable);
  return static_cast<int>(eStates::NonePurchasable);
}

void MoneyBoxEventBehaviour::DoStartEvent() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  player.ReplaceCoinsInBox(0);
  player.Save(DataTypes::Resources);
  // Brings the button's picture in line with the box that has just been emptied.
  LevelChanged();
}

void MoneyBoxEventBehaviour::LevelCompleted() {
  const std::shared_ptr<CalendarBaseEventHandler> entry = event_lookup::EntryOf(_eventID);
  if (!StartedEvent(_eventID) || !entry) return;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Without a readable coefficient the content stays as it is.
  if (const std::optional<int> coeff = ReadInt(*entry, kCoinsCoeffKey)) {
    // For a level that paid 20 coins, a coefficient of 5 adds 100; one of 0 is replaced by 4 and
    // adds 80.
    const int perCoin = *coeff < 1 ? kDefaultCoinsCoeff : *coeff;
    // The box may hold more than its maximum; it is sold for the maximum.
    player.ReplaceCoinsInBox(
        AddClamped(CoinsInBox(player), static_cast<std::int64_t>(perCoin) * LastLevelCoins(player)));
  }
  // The flight is not started here; the flag waits for `LevelChanged` to find the town in front.
  levelCompletedWithReward = true;
}

void MoneyBoxEventBehaviour::LevelChanged() {
  PlayerDataEntity* event = StartedEvent(_eventID);
  if (!event || !event->hasEventButton()) return;
  const Ref<EventPopupButton> button = event->eventButton().value;
  if (!button) return;
  const int state = GetCurrentState();
  button->SetVisualState(state);
  // Outside the town the flag stays set, so the flight is put off and not lost.
  if (!IsTownInFront() || !levelCompletedWithReward) return;
  levelCompletedWithReward = false;
  // The state already includes the new coins, so the win that fills the box gets no flight either.
  // The flag is cleared by then, and the flight does not come later.
  if (state == static_cast<int>(eStates::Full)) return;
  if (auto* moneyBox = dynamic_cast<EventMoneyBoxButton*>(button.Get())) moneyBox->CoinsFly();
}

// With a maximum of 500, a box of 700 sells 500 and a box of 300 sells 300. The content is not
// reset here but in `DoStartEvent`.
void MoneyBoxEventBehaviour::Buy() {
  // The box sells what it holds, at most its maximum, whatever the offer said before.
  const std::shared_ptr<EventsCalendar> calendar = EventsHelper::GetMiniEventCalendar(Contexts::sharedInstance());
  if (const std::shared_ptr<CalendarOfferHandler> offer = calendar ? calendar->GetOffer(_eventID) : nullptr) {
    const int max = ReadInt(*offer, kMaxValueKey).value_or(0);
    // Must come before `BuyOffer`, so that the purchase finds the new amount on the offer. A
    // maximum that is missing or unreadable makes it 0.
    offer->coins_amount = std::max(std::min(CoinsInBox(Contexts::sharedInstance().playerData), max), 0);
  }
  EventsHelper::BuyOffer(_eventID);
}

}  // namespace ember
