/// Lets one timeline director of the town carry several timelines, chosen by name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/timelines/timeline_asset.h"
#include "engine/assets/asset_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

// TODO(#6): register it with the town's types, for the scenes to use.
class TimelineAdditional final : public Behaviour {
 public:
  std::vector<AssetRef<TimelineAsset>> Assets;

  /// The first whose name, the last part of its path, is `id`; none when there is none.
  AssetRef<TimelineAsset> GetAssetPerName(std::string_view id) const {
    for (const AssetRef<TimelineAsset>& asset : Assets) {
      const std::string_view name = asset.Name();
      if (name.substr(name.rfind('/') + 1) == id) return asset;
    }
    return {};
  }
};

}  // namespace ember
