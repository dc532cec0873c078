/*
 * Describes the cooldown records and decides whether one is over by server time.
 */
#include "persistence/records/friends_cooldown_state_data.h"

#include "engine/data/field_types.h"
#include "foundation/time/server_time.h"

namespace ember {

// The comparison is strict: at exactly `ms` the cooldown still holds.
bool FriendsCooldown::IsCooldownOver() const {
  return ServerTime::SharedInstance()->Now() > ServerTime::FromUnixTimeMs(ms);
}

void FriendsCooldown::Describe(Fields& fields) {
  fields("id", id);
  fields("ms", ms);
  fields("type", type);
}

void FriendsCooldownStateData::Describe(Fields& fields) { fields("list", list); }

}  // namespace ember
