/// A timeline track of the town's own: while one of its clips plays, the clip's town object is switched to the clip's
/// look. The switch is asked for again in every moment until it has happened, and stays when the clip ends.
///
///     "custom": [{"$type": "ReplaceSceneObjectStateTrack", "clips": [{"$type": "ReplaceSceneObjectStateClip",
///                 "at": 1, "length": 0.5, "template": {"SceneObjectId": "typography_sign", "NewStateId": "..."}}]}]
#pragma once

#include <string>

#include "engine/animation/timelines/custom_track.h"

namespace ember {

/// What one clip does.
struct ReplaceSceneObjectStateBehaviour {
  std::string SceneObjectId;
  std::string NewStateId;

  void Describe(Fields& fields);
};

class ReplaceSceneObjectStateClip final : public CustomClip {
 public:
  ReplaceSceneObjectStateBehaviour template_;

  void Describe(Fields& fields) override;
};

class ReplaceSceneObjectStateMixerBehaviour final : public TrackMixer {
 public:
  void Mix(TimelineDirector& director, std::span<const TrackInput> inputs) override;
};

class ReplaceSceneObjectStateTrack final : public CustomTrack {
 public:
  std::unique_ptr<TrackMixer> MakeMixer() const override;
};

}  // namespace ember
