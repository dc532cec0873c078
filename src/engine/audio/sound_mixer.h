/// Everything that is sounding, reached as `Service<SoundMixer>()`.
///
/// A sound is heard at its own volume times its group's. It lasts for its baked length in real time, whatever the time
/// scale, the volume or the loudspeaker.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/sound_ref.h"
#include "platform/audio_device.h"

namespace ember {

enum class SoundGroup { Effects, Music };

struct PlayOptions {
  SoundGroup group = SoundGroup::Effects;
  float volume = 1;
  bool loops = false;
};

class SoundMixer final {
 public:
  /// This level and all below it are silence.
  static constexpr float kSilentDecibels = -80;

  SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;
  ~SoundMixer();

  /// Plays over whatever else is sounding. An empty reference plays nothing; an unknown sound is also logged.
  VoiceId Play(const SoundRef& sound, PlayOptions options = {});
  bool IsPlaying(VoiceId voice) const;
  void SetVolume(VoiceId voice, float volume);
  void Stop(VoiceId voice);

  /// 0 is full volume. Applies to what is already sounding too.
  void SetGroupDecibels(SoundGroup group, float decibels);
  float GroupDecibels(SoundGroup group) const { return _groupDecibels.at(static_cast<std::size_t>(group)); }

 private:
  struct Voice {
    VoiceId id = 0;
    PlayOptions options;
    double startTime = 0;
    double seconds = 0;

    bool HasEnded() const;
  };

  float HeardVolume(const PlayOptions& options) const;

  AudioDevice& _device;
  std::vector<Voice> _voices;
  std::array<float, 2> _groupDecibels{};
  VoiceId _lastId = 0;
};

}  // namespace ember
