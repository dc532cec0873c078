/// What a `TimelineDirector` plays. It is a clip, whose events are its signals, and can also place other clips and hold
/// custom tracks. A popup's way in is no more than:
///
///     {"tracks": {"Frame:scale": [[0, 0.6], [0.3, 1, "OutBack"]]}, "sounds": [[0, "effects/popup_open"]]}
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clips/animation_clip.h"
#include "engine/animation/timelines/custom_track.h"

namespace ember {

/// A clip that plays on a node from some moment on, and then keeps its last pose.
struct PlacedClip {
  float at = 0;
  AssetRef<AnimationClip> clip;
  /// From the director's node.
  std::string node;
  /// Cuts the clip short, or says for how long it loops.
  std::optional<float> length;

  float Length() const { return length ? *length : clip->Length(); }
  /// Throws `DataError` when the node is missing.
  Node& NodeBelow(Node& root) const;

  void Describe(Fields& fields);
};

class TimelineAsset final : public AnimationClip {
 public:
  /// Up to the end of whatever ends last.
  double Duration() const;
  /// In order of their start.
  const std::vector<PlacedClip>& PlacedClips() const { return _clips; }
  const std::vector<std::unique_ptr<CustomTrack>>& CustomTracks() const { return _custom; }

  void CheckFit(Node& root) const override;
  void Describe(Fields& fields) override;
  void AfterRead() override;

 private:
  std::vector<PlacedClip> _clips;
  std::vector<std::unique_ptr<CustomTrack>> _custom;
};

}  // namespace ember
