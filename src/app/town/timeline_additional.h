/// Lets one timeline director of the town carry several timelines, chosen by name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/timelines/timeline_asset.h"
#include "engine/assets/asset_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

/// Beside the director.
class TimelineAdditional final : public Behaviour {
 public:
  std::vector<AssetRef<TimelineAsset>> Assets;

  /// The first whose name, the last part of its path, is `id`; none when there is none.
  AssetRef<TimelineAsset> GetAssetPerName(std::string_view id) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
