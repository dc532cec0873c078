/// The timelines that the story plays on its characters, by id.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_ref.h"
#include "foundation/registries/listing.h"

namespace ember {

class TimelineAsset;

class TimelinesManager final : public DataAsset {
 public:
  struct TimelineObject {
    std::string Id;
    AssetRef<TimelineAsset> PlayableAsset;
    /// What data gives as "PlayableAsset".
    std::string path;

    static ListingColumns<TimelineObject> ListedAs() {
      return {ResourceKind::Asset, &TimelineObject::Id, &TimelineObject::path};
    }
    void Describe(Fields& fields);
  };

  TimelineObject Dummy;

  /// Ignores case. An unknown id gives `Dummy`.
  const TimelineObject& ById(std::string_view id) const;

  void Describe(Fields& fields) override;
  void AfterRead() override;

 private:
  Listing<TimelineObject> _objects;
};

}  // namespace ember
