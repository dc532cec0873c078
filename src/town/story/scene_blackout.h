/// A dark cover over a whole location that the story has not come to yet. Each location scene has one; it belongs to
/// the scene it lives in, whose name is its own.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class TimelineAsset;
class TimelineDirector;

class SceneBlackout final : public Behaviour {
 public:
  /// Lay and lift the cover.
  AssetRef<TimelineAsset> ONTimeline;
  AssetRef<TimelineAsset> OFFTimeline;
  Ref<TimelineDirector> PlayableDirector;

  /// The name of the location scene.
  std::string SceneName() const;

  /// Plays the way on or off.
  void SetActive(bool isActive);
  /// Shows or hides the cover at once.
  void SetActiveWithoutAnimation(bool isActive);

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
};

}  // namespace ember
