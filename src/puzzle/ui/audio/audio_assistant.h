/// The puzzle scene's sound player: one source for music and one for effects, the scene's named tracks and sounds,
/// each sound with one or more variants. Game code plays a sound by name with `Shot`; a sound asked for many times in
/// one short mixing window sounds once. Music changes with a short fade. Sounds and music obey the player's sound
/// options, and the group volumes that the settings set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/scene_assistant.h"

namespace ember {

class SoundEmitter;

class AudioAssistant final : public SceneAssistant<AudioAssistant> {
 public:
  /// The length of a mixing window, seconds.
  static constexpr float mixBufferClearDelay = 0.02f;
  static constexpr float kFadeOutSeconds = 0.1f;
  static constexpr float kFadeInSeconds = 0.3f;

  struct MusicTrack {
    std::string name;
    std::string path;
    std::string fullName;
    SoundRef track;
    int id = 0;

    void Describe(Fields& fields);
  };

  struct Sound {
    std::string name;
    std::string path;
    std::string fullName;
    /// Variants, one chosen at random each time.
    std::vector<SoundRef> clips;
    int id = 0;

    void Describe(Fields& fields);
  };

  /// The first and second emitters on its node, unless the template names them.
  Ref<SoundEmitter> _music;
  Ref<SoundEmitter> _sfx;
  std::vector<MusicTrack> Tracks;
  std::vector<Sound> Sounds;
  float MusicVolume = 0.5f;
  float SfxVolume = 1;
  std::string CurrentTrack;

  /// Once per mixing window, on the main instance's effects source; nothing while sounds are muted.
  static void Shot(std::string_view name);
  /// A clip of no list, once, on the main instance's effects source.
  static void PlayOnce(const SoundRef& clip);
  /// The sounds that rang in the present mixing window.
  static const std::vector<std::string>& MixBuffer() { return *_mixBuffer; }

  void ChangeMusicVolume(float volume);
  void ChangeSFXVolume(float volume);
  /// Works out each sound's and track's full name from its path and name.
  void UpdatePath();
  bool SoundMuted() const;
  bool MusicMuted() const;
  /// The first sound of that full name, or null.
  Sound* GetSoundByName(std::string_view fullName);
  SoundEmitter& GetSFXSource() const { return *_sfx; }

  /// Fades to the last track of that full name; an unknown name fades the music out.
  void PlayMusic(const std::string& trackName);
  void PlayButtonTapSound();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  void PlayShot(std::string_view name);
  Routine MixWindow();
  Routine CrossFade(SoundRef target);
  float FullMusicVolume() const;

  static inline RunLocal<std::vector<std::string>> _mixBuffer;
};

}  // namespace ember
