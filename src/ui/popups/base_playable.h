/// A view outside the popup systems that comes and goes by two timelines.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/streams/disposable.h"

namespace ember {

class TimelineAsset;
class TimelineDirector;

class BasePlayable : public Behaviour {
 public:
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> HideAnimation;
  AssetRef<TimelineAsset> ShowAnimation;

  /// Also calls off a hiding that is under way.
  virtual void Show();
  /// Deactivates the node at the end of the timeline.
  virtual void Hide();

  /// Also lists the actions "Show" and "Hide".
  void Describe(Fields& fields) override;

 private:
  Disposable _hiding;
};

}  // namespace ember
