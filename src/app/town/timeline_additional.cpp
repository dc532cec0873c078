/*
 * Finds one of several timelines by the last part of its asset path.
 */
#include "app/town/timeline_additional.h"

#include "engine/data/field_types.h"

namespace ember {

AssetRef<TimelineAsset> TimelineAdditional::GetAssetPerName(std::string_view id) const {
  for (const AssetRef<TimelineAsset>& asset : Assets) {
    const std::string_view name = asset.Name();
    // For "town/story/intro" the last slash is at 10, so "intro" is compared. Without a slash
    // rfind gives npos, which plus 1 wraps to 0, and the whole name is compared.
    if (name.substr(name.rfind('/') + 1) == id) return asset;
  }
  return {};
}

void TimelineAdditional::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Assets", Assets);
}

}  // namespace ember
