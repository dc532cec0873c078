#include "foundation/foundation_types.h"

#include "foundation/bundles/bundles_collection.h"
#include "foundation/time/server_time.h"

namespace ember {

void RegisterFoundationTypes(TypeRegistry& types) { types.Add<BundlesCollection, BundleVersionAsset, ServerTime>(); }

}  // namespace ember
