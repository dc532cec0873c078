/// The loudspeaker. It only obeys: what is playing, and until when, is the engine's knowledge, so a run without sound
/// is the same game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ember {

/// One playing of a sound. Never used twice in a run.
using VoiceId = std::uint64_t;

struct VoiceRequest {
  /// Names the sound, so that the device can keep it decoded.
  std::string sound;
  /// Gives the bytes of its WAV or Ogg file. Only good during `Start`.
  std::function<std::string()> readFile;
  /// One piece of music is heard at a time: the latest of those that are playing.
  bool isMusic = false;
  bool loops = false;
  /// From 0 to 1.
  float volume = 1;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual void Start(VoiceId voice, const VoiceRequest& request) = 0;
  /// Both do nothing for a voice that has ended.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
};

}  // namespace ember
