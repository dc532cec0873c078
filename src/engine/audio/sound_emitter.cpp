/*
 * Turns a node's sound settings into calls on the shared SoundMixer, remembering in _voice the one
 * voice that Stop, SetVolume and IsPlaying act on.
 */
#include "engine/audio/sound_emitter.h"

#include "engine/core/run_local.h"
#include "engine/data/field_types.h"

namespace ember {

void SoundEmitter::SetSound(SoundRef sound) {
  if (sound != _sound) Stop();
  _sound = std::move(sound);
}

void SoundEmitter::SetVolume(float volume) {
  _options.volume = volume;
  // Before the first Play the voice is 0, which the mixer never hands out, so only the stored
  // option changes.
  Service<SoundMixer>().SetVolume(_voice, volume);
}

void SoundEmitter::Play() {
  // The old voice must end first: once _voice is overwritten, nothing here could stop it.
  Stop();
  if (IsRunning()) _voice = Service<SoundMixer>().Play(_sound, _options);
}

void SoundEmitter::Stop() { Service<SoundMixer>().Stop(_voice); }

bool SoundEmitter::IsPlaying() const { return Service<SoundMixer>().IsPlaying(_voice); }

void SoundEmitter::PlayOnce(const SoundRef& sound) {
  // The voice is not kept, so Stop cannot reach it; loops stays false so that it ends by itself.
  if (IsRunning()) Service<SoundMixer>().Play(sound, {.group = _options.group, .volume = _options.volume});
}

void SoundEmitter::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("sound", _sound);
  fields("group", _options.group);
  fields("volume", _options.volume);
  fields("loops", _options.loops);
  fields("playsOnEnable", _playsOnEnable);
  fields.Action("Play", this, &SoundEmitter::Play);
  fields.Action("Stop", this, &SoundEmitter::Stop);
  fields.Action("PlayOnce", this, &SoundEmitter::PlayOnce);
}

void SoundEmitter::OnEnable() {
  if (_playsOnEnable) Play();
}

void RegisterAudioTypes(TypeRegistry& types) { types.Add<SoundEmitter>(); }

}  // namespace ember
