/// Plays the music, and every sound effect by its name. It is made from "ui/music_player" and outlives all scenes; a
/// new one takes the place of the last.
///
/// The names come from the files of assets/config/sounds, one for each area.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/audio/sound_mixer.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SoundEmitter;

struct Sound {
  std::string name;
  SoundRef clip;

  void Describe(Fields& fields);
};

/// One area's sounds by name.
class SoundTable final : public DataAsset {
 public:
  std::map<std::string, SoundRef> Sounds;

  void Describe(Fields& fields) override;
};

class MusicPlayer final : public Behaviour {
 public:
  static constexpr std::string_view openPopupKey = "OpenPopup";
  static constexpr std::string_view closePopupKey = "ClosePopup";
  static constexpr std::string_view openQuestWindowKey = "OpenQuestWindow";
  static constexpr std::string_view closeQuestWindowKey = "CloseQuestWindow";
  static constexpr std::string_view buttonTapKey = "ButtonTap";
  static constexpr std::string_view starFlyStartKey = "StarFlyStart";
  static constexpr std::string_view starFlyFinishKey = "StarFlyFinish";
  static constexpr std::string_view coinFlyFinishKey = "CoinFlyFinish";
  static constexpr std::string_view match3Fall = "Match3TokenFall";

  static inline RunLocal<Ref<MusicPlayer>> SharedInstance;

  /// `PlaySoundWithName` of the shared instance; silent while there is none.
  static void Play(std::string_view soundName);

  /// The player's two switches, which are kept in the preferences.
  static bool IsOn(SoundGroup group);
  static void SetOn(SoundGroup group, bool isOn);

  Ref<SoundEmitter> audio;
  Ref<SoundEmitter> soundsAudio;
  std::vector<Sound> Sounds;
  /// Rising with each match of a cascade.
  std::vector<Sound> TokenMatchSound;

  void StartAudio();
  /// Brings the mixer into line with the preferences.
  void UpdateVolume();

  /// Logs an error for an unknown name.
  void PlaySoundWithName(std::string_view soundName);
  const Sound* GetSoundByName(std::string_view soundName) const;
  /// An index beyond the list plays its last sound.
  void PlayMatchSound(int index);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  /// The video service hears of the app going into the background and coming back.
  void OnPause(bool isPaused) override;

  void AddSoundTables();
};

}  // namespace ember
