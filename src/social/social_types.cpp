#include "social/social_types.h"

#include "social/analytics/af_manager.h"

namespace ember {

void RegisterSocialTypes(TypeRegistry& types) { types.Add<AttributionSettings>(); }

}  // namespace ember
