#include "social/social_types.h"

#include "social/ads/block_ad_button.h"
#include "social/analytics/af_manager.h"

namespace ember {

void RegisterSocialTypes(TypeRegistry& types) { types.Add<AttributionSettings, BlockAdButton>(); }

}  // namespace ember
