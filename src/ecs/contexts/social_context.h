/// One entity for each of the player's friends, with their pending requests for lives and the cooldowns of asking and
/// sending. A friend's unique id is the display name followed by the user id.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/entities/component_table.h"

namespace ember {

class DynamicTexture;

// clang-format off
#define EMBER_SOCIAL_COMPONENTS(ROW, DECLARED)                         \
  ROW(Plain, AskedHeartId, askedHeartId, (std::string, value))         \
  ROW(Plain, Avatar, avatar, (std::shared_ptr<DynamicTexture>, value)) \
  ROW(Plain, CooldownAsk, cooldownAsk, (DateTime, Expire))             \
  ROW(Plain, CooldownSent, cooldownSent, (DateTime, Expire))           \
  ROW(Plain, FriendId, friendId, (std::string, value))                 \
  ROW(Plain, FriendName, friendName, (std::string, value))             \
  ROW(Plain, FriendUniqueId, friendUniqueId, (std::string, value))     \
  ROW(Plain, RequestId, requestId, (std::string, value))               \
  ROW(Plain, SentHeartId, sentHeartId, (std::string, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(Social, EMBER_SOCIAL_COMPONENTS)

class SocialContext final : public SocialContextBase {
 public:
  SocialContext();

  Ref<SocialEntity> GetEntityWithFriendUniqueId(std::string_view uniqueId) const;
  Ref<SocialEntity> GetEntityWithRequestId(std::string_view requestId) const;
};

}  // namespace ember
