/// Sound in memory, as interleaved floats, and the few edits that make it ready for the game.
#pragma once

#include "bake/system.h"

namespace ember::bake {

constexpr int kSampleRate = 44100;

class Recording final {
 public:
  explicit Recording(std::size_t channels) : _channels(channels) {}
  static Recording LoadRaw(const Path& file, std::size_t channels);

  std::size_t Channels() const { return _channels; }
  double Seconds() const {
    const std::size_t frames = _samples.size() / _channels;
    return static_cast<double>(frames) / kSampleRate;
  }
  std::string_view Bytes() const;

  void Mix(const Recording& other);
  Recording Mono() const;

  /// Makes it exactly this long by adding what sounds later onto the start, as it would sound when repeated.
  void FoldIntoLoop(double seconds);

  /// Cuts the inaudible end off and fades the last moment out.
  void TrimTail();

  /// Brings its loudest moment to `decibels` below full scale, or as near as it gets without clipping. Throws on
  /// silence.
  void Level(double decibels);

 private:
  void Amplify(double decibels);
  float Peak() const;
  double Loudness() const;

  std::size_t _channels;
  std::vector<float> _samples;
};

}  // namespace ember::bake
