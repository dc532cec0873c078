/// A loudspeaker that makes no sound and remembers what it was asked to play.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace ember {

class RecordingAudio final : public AudioDevice {
 public:
  struct Voice {
    VoiceId id = 0;
    std::string sound;
    bool isMusic = false;
    bool loops = false;
    /// The latest that was set.
    float volume = 1;
    /// Cut short; a sound that runs to its end is not stopped.
    bool isStopped = false;
  };

  /// The latest voices, oldest first. Old ones are forgotten, so that a long run does not grow.
  const std::deque<Voice>& Voices() const { return _voices; }
  /// The names of the sounds of `Voices`, which are then forgotten.
  std::vector<std::string> TakeSounds();

  void Start(VoiceId voice, const VoiceRequest& request) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;

 private:
  Voice* Find(VoiceId voice);

  std::deque<Voice> _voices;
};

}  // namespace ember
