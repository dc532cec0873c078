#include "social/social_types.h"

#include "social/ads/block_ad_button.h"
#include "social/ads/block_ad_neutral.h"
#include "social/ads/block_button_updater.h"
#include "social/ads/video_placeholder_popup.h"
#include "social/analytics/af_manager.h"
#include "social/rate_us/open_url_button.h"
#include "social/rate_us/rate_us_popup.h"

namespace ember {

void RegisterSocialTypes(TypeRegistry& types) {
  types.Add<AttributionSettings, BlockAdButton, BlockADNeutral, BlockButtonUpdater, VideoPlaceholderPopup,
            OpenUrlButton, RateUsPopup>();
}

}  // namespace ember
