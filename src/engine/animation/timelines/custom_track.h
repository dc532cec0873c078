/// How the game adds a kind of track of its own: a `CustomTrack` and a `CustomClip` that are registered by name, and a
/// `TrackMixer` that does the work.
///
///     "custom": [{"$type": "LampTrack", "clips": [{"$type": "LampClip", "at": 1, "length": 0.5, "Lamp": "pier"}]}]
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/data/record.h"

namespace ember {

class TimelineDirector;

class CustomClip : public Record {
 public:
  float at = 0;
  float length = 0;

  void Describe(Fields& fields) override;
};

struct TrackInput {
  const CustomClip* clip = nullptr;
  /// 1 inside the clip, else 0. However short a clip is, playing through it gives it weight once.
  float weight = 0;
};

/// Lives for one playing of one track.
class TrackMixer {
 public:
  virtual ~TrackMixer() = default;

  /// Called for every moment that the director shows, with one input for each clip in the order of the data.
  virtual void Mix(TimelineDirector& director, std::span<const TrackInput> inputs) = 0;
};

class CustomTrack : public Record {
 public:
  std::vector<std::unique_ptr<CustomClip>> clips;

  virtual std::unique_ptr<TrackMixer> MakeMixer() const = 0;

  void Describe(Fields& fields) override;
};

}  // namespace ember
