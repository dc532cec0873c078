/*
 * Finds a friend's entity by unique id or by request id, through two indexes that the constructor
 * sets up.
 */
#include "ecs/contexts/social_context.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Social, EMBER_SOCIAL_COMPONENTS)

SocialContext::SocialContext() {
  // Each finder below looks in the index registered here under the same lookup constant.
  AddPrimaryIndex<FriendUniqueIdComponent>(SocialComponentsLookup::FriendUniqueId);
  AddPrimaryIndex<RequestIdComponent>(SocialComponentsLookup::RequestId);
}

Ref<SocialEntity> SocialContext::GetEntityWithFriendUniqueId(std::string_view uniqueId) const {
  return FindByKey(SocialComponentsLookup::FriendUniqueId, uniqueId);
}

Ref<SocialEntity> SocialContext::GetEntityWithRequestId(std::string_view requestId) const {
  return FindByKey(SocialComponentsLookup::RequestId, requestId);
}

}  // namespace ember
