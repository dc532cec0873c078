/*
 * Ties two optional toggles to the sound groups of MusicPlayer. The toggles show muting, so the
 * state is inverted both when it is read and when it is written.
 */
#include "puzzle/ui/audio/audio_buttons.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "ui/sound/music_player.h"

namespace ember {

void AudioButtons::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Music", Music);
  fields("Sound", Sound);
}

void AudioButtons::OnCreate() {
  if (Music) {
    // Set before the handler is added, so showing the first state neither plays a tap nor writes
    // the setting back.
    Music->isOn = !MusicPlayer::IsOn(SoundGroup::Music);
    Music->changed.Add(this, &AudioButtons::OnMusicChanged);
  }
  if (Sound) {
    Sound->isOn = !MusicPlayer::IsOn(SoundGroup::Effects);
    Sound->changed.Add(this, &AudioButtons::OnSoundChanged);
  }
}

void AudioButtons::OnMusicChanged(bool isMuted) {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  MusicPlayer::SetOn(SoundGroup::Music, !isMuted);
}

void AudioButtons::OnSoundChanged(bool isMuted) {
  // The tap is requested before the group changes, so it is still played under the setting that
  // the player is leaving.
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  MusicPlayer::SetOn(SoundGroup::Effects, !isMuted);
}

}  // namespace ember
