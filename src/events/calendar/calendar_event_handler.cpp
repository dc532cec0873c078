/*
 * Maps calendar entries to and from JSON through their `Describe` methods, and answers two lookups
 * on what was read: a named parameter and an offer's boosters. Each `Describe` pairs a key with
 * the field that holds it, so reading and writing share one list of keys. Changing a key string
 * here changes the format of the calendar document.
 */
#include "events/calendar/calendar_event_handler.h"

#include <algorithm>

#include "engine/data/json_mapper.h"

namespace ember {

// A field left out of this list would keep its default, which for these tests means switched off.
void ConditionsData::Describe(Fields& fields) {
  fields("min_level", min_level);
  fields("max_level", max_level);
  fields("is_was_payer", is_was_payer);
  fields("is_was_no_payer", is_was_no_payer);
  fields("active_events", active_events);
  fields("no_active_events", no_active_events);
  fields("hours_from_last_event_completed", hours_from_last_event_completed);
  fields("hours_from_registration", hours_from_registration);
  fields("offerIndex", offerIndex);
}

void MiniProduct::Describe(Fields& fields) {
  fields("reward", reward);
  fields("amount", amount);
}

void MiniReward::Describe(Fields& fields) {
  fields("value", value);
  fields("products", products);
}

void KeyValue::Describe(Fields& fields) {
  fields("key", key);
  fields("value", value);
}

std::string CalendarBaseEventHandler::GetValue(std::string_view key) const {
  // Names are compared exactly, and the first of two equal names wins. The fallback is the text
  // "0", so a caller that turns the value into a number gets zero for an absent parameter.
  const auto found = std::ranges::find(key_value, key, &KeyValue::key);
  return found != key_value.end() ? found->value : "0";
}

std::string CalendarBaseEventHandler::ToJson() const { return ember::ToJson(*this); }

void CalendarBaseEventHandler::Describe(Fields& fields) {
  fields("id", id);
  fields("type", type);
  fields("date_start", date_start);
  fields("date_expired", date_expired);
  fields("cooldown_in_hours", cooldown_in_hours);
  fields("max_shows", max_shows);
  fields("sleep_in_hours", sleep_in_hours);
  fields("event_class_name", event_class_name);
  fields("popup_prefab_name", popup_prefab_name);
  fields("button_prefab_name", button_prefab_name);
  fields("indicator_prefab_name", indicator_prefab_name);
  fields("conditions", conditions);
  fields("auto_start", auto_start);
  fields("destroy_forever", destroy_forever);
  fields("weight", weight);
  fields("rewards", rewards);
  fields("key_value", key_value);
}

std::vector<ProductContent> CalendarOfferHandler::GetProductsContent() const {
  std::vector<ProductContent> content;
  // `front` on an empty list is undefined, so an offer without rewards returns early with no
  // content.
  if (rewards.empty()) return content;
  for (const MiniProduct& product : rewards.front().products) {
    // A product whose name is no `BoosterType` is left out, so the result can be shorter than the
    // reward's list.
    if (const auto booster = ParseEnum<BoosterType>(product.reward)) content.push_back({*booster, product.amount});
  }
  return content;
}

void CalendarOfferHandler::Describe(Fields& fields) {
  // The base fields, `id` and `type` among them, come from here; without this call an offer would
  // carry only its own eight.
  CalendarBaseEventHandler::Describe(fields);
  fields("event_name_loc_key", event_name_loc_key);
  fields("event_popup_loc_key", event_popup_loc_key);
  fields("is_purchasable", is_purchasable);
  fields("discount_percent", discount_percent);
  fields("ios_product", ios_product);
  fields("android_product", android_product);
  fields("coins_amount", coins_amount);
  fields("lives_amount", lives_amount);
}

}  // namespace ember
