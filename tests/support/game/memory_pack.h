/// A bundle that is written out in a test: `MemoryPack({{"GameConfig.json", R"({...})"}})`.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_pack.h"

namespace ember {

using FilesByPath = std::map<std::string, std::string>;

std::shared_ptr<AssetPack> MemoryPack(FilesByPath files);

/// Puts a bundle of these files in force, as a content update would.
void ApplyBundleOf(const std::string& id, FilesByPath files);

}  // namespace ember
