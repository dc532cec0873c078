/*
 * Plays named effects and fades between music tracks through two emitters. OnCreate finds the
 * emitters, sets their volumes, builds the full names and starts the loop that clears the mix
 * buffer; lookups by name rely on those full names. The static Shot and PlayOnce go to the main
 * instance and do nothing when there is none. The mix buffer is static, so all instances share one
 * list of names already played.
 */
#include "puzzle/ui/audio/audio_assistant.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/random.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/project.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

// Creates the options with both switches on when the player has none, so merely asking whether
// sound is muted can write to the player data.
const SoundOptionsComponent& SoundOptions() {
  PlayerDataContext& playerData = Contexts::sharedInstance().playerData;
  if (!playerData.hasSoundOptions()) playerData.ReplaceSoundOptions(true, true);
  return playerData.soundOptions();
}

// Path "UI" and name "Tap" give "UI/Tap"; an empty path gives "Tap" without a slash.
std::string FullName(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "/" + name;
}

}  // namespace

// The full name is not among the fields because it is derived. Code that changes a name or path
// later has to call UpdatePath again, or lookups keep using the old one.
void AudioAssistant::MusicTrack::Describe(Fields& fields) {
  fields("name", name);
  fields("path", path);
  fields("track", track);
  fields("id", id);
}

void AudioAssistant::Sound::Describe(Fields& fields) {
  fields("name", name);
  fields("path", path);
  fields("clips", clips);
  fields("id", id);
}

void AudioAssistant::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_music", _music);
  fields("_sfx", _sfx);
  fields("Tracks", Tracks);
  fields("Sounds", Sounds);
  fields("MusicVolume", MusicVolume);
  fields("SfxVolume", SfxVolume);
}

void AudioAssistant::OnCreate() {
  const std::vector<SoundEmitter*> sources = GetNode().GetAll<SoundEmitter>();
  if (!_music && !sources.empty()) _music = sources[0];
  // A node with a single emitter gives no effects source here, and if none was set beforehand,
  // effects stay silent.
  if (!_sfx && sources.size() > 1) _sfx = sources[1];
  ChangeMusicVolume(MusicVolume);
  ChangeSFXVolume(SfxVolume);
  UpdatePath();
  StartRoutine(MixWindow());
}

// MusicVolume holds the unscaled value and the settings' maximum is applied at each use: 0.5 with
// a maximum of 0.8 gives 0.4.
float AudioAssistant::FullMusicVolume() const { return MusicVolume * Project::Settings().MusicVolumeMax; }

void AudioAssistant::ChangeMusicVolume(float volume) {
  MusicVolume = volume;
  if (_music) _music->SetVolume(FullMusicVolume());
}

void AudioAssistant::ChangeSFXVolume(float volume) {
  SfxVolume = volume;
  if (_sfx) _sfx->SetVolume(volume);
}

void AudioAssistant::UpdatePath() {
  for (Sound& sound : Sounds) sound.fullName = FullName(sound.path, sound.name);
  for (MusicTrack& track : Tracks) track.fullName = FullName(track.path, track.name);
}

bool AudioAssistant::SoundMuted() const { return !SoundOptions().SoundOn; }

bool AudioAssistant::MusicMuted() const { return !SoundOptions().MusicOn; }

AudioAssistant::Sound* AudioAssistant::GetSoundByName(std::string_view fullName) {
  const auto found = std::ranges::find(Sounds, fullName, &Sound::fullName);
  return found == Sounds.end() ? nullptr : &*found;
}

void AudioAssistant::Shot(std::string_view name) {
  if (AudioAssistant* main = Main()) main->PlayShot(name);
}

void AudioAssistant::PlayShot(std::string_view name) {
  if (SoundMuted()) return;
  Sound* sound = GetSoundByName(name);
  if (!sound || std::ranges::find(*_mixBuffer, name) != _mixBuffer->end()) return;

  // Empty references are removed from the stored list itself, so the random index below can only
  // land on a real clip.
  std::erase_if(sound->clips, [](const SoundRef& clip) { return !clip; });
  if (sound->clips.empty()) return;
  // The name is noted only once a clip is known to exist, so a sound without clips takes no place
  // in the window.
  _mixBuffer->emplace_back(name);
  // A cosmetic choice: the puzzle's own generator would change what a replay draws.
  const SoundRef& clip = sound->clips[Random().Range(0, static_cast<int>(sound->clips.size()))];
  if (_sfx) _sfx->PlayOnce(clip);
}

// This path does not consult the mix buffer, so two calls within one window both reach the
// emitter.
void AudioAssistant::PlayOnce(const SoundRef& clip) {
  AudioAssistant* main = Main();
  if (!main || !clip || main->SoundMuted() || !main->_sfx) return;
  main->_sfx->PlayOnce(clip);
}

Routine AudioAssistant::MixWindow() {
  // Waiting for time, rather than counting it in every frame, spares the ticks between two clearings a visit.
  while (true) {
    // The windows follow this loop and not the first sound, so two requests 0.005 seconds apart
    // can both sound if a clearing falls between them.
    co_await RealSeconds{mixBufferClearDelay};
    _mixBuffer->clear();
  }
}

void AudioAssistant::PlayMusic(const std::string& trackName) {
  if (trackName == CurrentTrack) return;
  if (!trackName.empty()) CurrentTrack = trackName;
  SoundRef target;
  for (const MusicTrack& track : Tracks) {
    if (track.fullName == trackName) target = track.track;
  }
  // The target is passed by value because the routine goes on running after this call has
  // returned.
  if (AudioAssistant* main = Main()) main->StartRoutine(main->CrossFade(target));
}

// Runs in real time, so that it finishes while the game is paused.
Routine AudioAssistant::CrossFade(SoundRef target) {
  // A scene whose assistant has no music source plays no music.
  if (!_music) co_return;
  // A source without a sound has nothing to fade out, so the new track starts without that wait.
  if (_music->GetSound()) {
    for (float left = kFadeOutSeconds; left > 0; left -= GameTime::RealDelta()) {
      _music->SetVolume(left * FullMusicVolume());
      co_await NextFrame{};
    }
  }
  _music->SetSound(target);
  // The sound is assigned before this check, so under muted music the source holds the requested
  // track but stays stopped.
  if (!target || MusicMuted()) {
    _music->Stop();
    co_return;
  }
  if (!_music->IsPlaying()) _music->Play();
  for (float done = 0; done < kFadeInSeconds; done += GameTime::RealDelta()) {
    _music->SetVolume(done * FullMusicVolume());
    co_await NextFrame{};
  }
  // The loop ends short of the full volume, so the exact value is set here.
  _music->SetVolume(FullMusicVolume());
}

void AudioAssistant::PlayButtonTapSound() { MusicPlayer::Play(MusicPlayer::buttonTapKey); }

}  // namespace ember
