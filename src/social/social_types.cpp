/*
 * Adds the social classes for ads, friends, login, rating and attribution settings to the registry
 * it is given, in a single call.
 */
#include "social/social_types.h"

#include "social/ads/block_ad_button.h"
#include "social/ads/block_ad_neutral.h"
#include "social/ads/block_button_updater.h"
#include "social/ads/video_placeholder_popup.h"
#include "social/analytics/af_manager.h"
#include "social/friends/ask_facebook_lives.h"
#include "social/friends/close_invite_friends_popup.h"
#include "social/friends/facebook_toggle.h"
#include "social/friends/friend_avatar_image.h"
#include "social/network/connect_to_facebook_button.h"
#include "social/network/social_login_popup.h"
#include "social/rate_us/open_url_button.h"
#include "social/rate_us/rate_us_popup.h"

namespace ember {

void RegisterSocialTypes(TypeRegistry& types) {
  // The classes are template arguments, so no instances are passed; a new social class has to be
  // added to this list to be registered here.
  types.Add<AttributionSettings, BlockAdButton, BlockADNeutral, BlockButtonUpdater, VideoPlaceholderPopup,
            OpenUrlButton, RateUsPopup, AskFacebookLives, CloseInviteFriendsPopup, FacebookToggle, FriendAvatarImage,
            ConnectToFacebookButton, SocialLoginPopup>();
}

}  // namespace ember
