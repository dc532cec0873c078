/// Plays sounds for a node: one of its own, which it can stop, and any number of overlapping single ones.
///
///     {"sound": "music/town", "group": "Music", "volume": 0.5, "loops": true, "playsOnEnable": true}
///
/// Its own sound stops when it is disabled; single sounds ring out. Data can call "Play", "Stop" and "PlayOnce".
#pragma once

#include "engine/audio/sound_mixer.h"
#include "engine/audio/sound_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SoundEmitter final : public Behaviour {
 public:
  const SoundRef& GetSound() const { return _sound; }
  /// Stops its own sound if this is another.
  void SetSound(SoundRef sound);

  float Volume() const { return _options.volume; }
  /// From 0 to 1, for its own sound and for the single ones to come.
  void SetVolume(float volume);

  /// Starts its own sound from the beginning. Like `PlayOnce`, does nothing while the emitter is not running.
  void Play();
  void Stop();
  bool IsPlaying() const;

  void PlayOnce(const SoundRef& sound);

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  SoundRef _sound;
  PlayOptions _options;
  bool _playsOnEnable = false;
  VoiceId _voice = 0;
};

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace ember
