/// One entry of the event calendar. The fields are named as the keys of its JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/product_content.h"
#include "engine/core/date_time.h"
#include "engine/data/record.h"

namespace ember {

/// What must hold for an event to start. A number of 0 or less switches its test off; `offerIndex` only below 0.
struct ConditionsData {
  int min_level = 0;
  int max_level = 0;
  int is_was_payer = 0;
  int is_was_no_payer = 0;
  std::vector<std::string> active_events;
  std::vector<std::string> no_active_events;
  int hours_from_last_event_completed = 0;
  int hours_from_registration = 0;
  int offerIndex = -1;

  void Describe(Fields& fields);
};

struct MiniProduct {
  std::string reward;
  int amount = 0;

  void Describe(Fields& fields);
};

/// The products that are earned when the progress reaches `value`.
struct MiniReward {
  int value = 0;
  std::vector<MiniProduct> products;

  void Describe(Fields& fields);
};

struct KeyValue {
  std::string key;
  std::string value;

  void Describe(Fields& fields);
};

class CalendarBaseEventHandler : public Record {
 public:
  /// A named parameter; "0" when the entry has none of that name.
  std::string GetValue(std::string_view key) const;
  std::string ToJson() const;

  void Describe(Fields& fields) override;

  std::string id;
  std::string type;
  /// Day, month and year, separated by slashes.
  std::string date_start;
  std::string date_expired;
  /// The length of a working period; with 0 or less it lasts until the expiry date.
  int cooldown_in_hours = 0;
  /// The number of working periods; unlimited below 1.
  int max_shows = 0;
  int sleep_in_hours = 0;
  std::string event_class_name;
  std::string popup_prefab_name;
  std::string button_prefab_name;
  std::string indicator_prefab_name;
  ConditionsData conditions;
  int auto_start = 0;
  int destroy_forever = 0;
  int weight = 0;
  std::vector<MiniReward> rewards;
  std::vector<KeyValue> key_value;

  /// The two dates as they were last parsed. Not stored.
  DateTime start;
  DateTime expired;
};

/// An entry whose `type` is exactly "Offer".
class CalendarOfferHandler final : public CalendarBaseEventHandler {
 public:
  /// The boosters among the products of the first reward.
  std::vector<ProductContent> GetProductsContent() const;

  void Describe(Fields& fields) override;

  std::string event_name_loc_key;
  std::string event_popup_loc_key;
  int is_purchasable = 0;
  int discount_percent = 0;
  std::string ios_product;
  std::string android_product;
  int coins_amount = 0;
  int lives_amount = 0;
};

}  // namespace ember
