/// Publishes a folder of resource files as a bundle.
#pragma once

#include <string>

#include "foundation/content/bundles_config.h"

namespace ember::pack_bundle {

struct Published {
  std::string path;
  BundlePropertiesVersion build;
};

/// Writes the archive, its companion file and its manifest entry, which replaces one for the same target. The folder's
/// "version.json" gives the name, the number and, when `targetAppVersion` is empty, the target.
///
/// Needs a running engine that knows the game's types and whose content address is a plain folder. Throws, before it
/// has written anything, for a bundle that the game would refuse.
Published Publish(const std::string& folder, const std::string& targetAppVersion);

}  // namespace ember::pack_bundle
