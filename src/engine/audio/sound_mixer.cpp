/*
 * Tracks sounding voices and passes their starts, stops and volumes to the platform's audio
 * device. Play adds a voice under a fresh id, and the other calls look it up by that id, doing
 * nothing when it is gone. Whether a voice has ended is worked out from the clock and its baked
 * length, without asking the device.
 */
#include "engine/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/engine.h"
#include "engine/scene/game_time.h"
#include "platform/platform.h"

namespace ember {

SoundMixer::SoundMixer() : _device(CurrentPlatform().GetAudio()) {}

SoundMixer::~SoundMixer() {
  for (const Voice& voice : _voices) _device.Stop(voice.id);
}

VoiceId SoundMixer::Play(const SoundRef& sound, PlayOptions options) {
  // Ended voices are dropped only here and in Stop, which is why IsPlaying must test HasEnded as
  // well.
  std::erase_if(_voices, [](const Voice& voice) { return voice.HasEnded(); });
  const VoiceId id = ++_lastId;
  // The id is still new, so a caller that keeps it cannot touch another voice.
  if (!sound) return id;

  Guard("playing a sound", [&] {
    // Throws for an unknown sound before a voice is recorded, so the returned id then counts as
    // not playing.
    const BakedSound& baked = sound.Baked();
    _voices.push_back({.id = id, .options = options, .startTime = GameTime::RealNow(), .seconds = baked.seconds});
    _device.Start(id, {.sound = sound.Name(),
                       .readFile = [&baked] { return BuiltInAssets().ReadFile(baked.path).value_or(""); },
                       .isMusic = sound.IsMusic(),
                       .loops = options.loops,
                       .volume = HeardVolume(options)});
  });
  return id;
}

bool SoundMixer::IsPlaying(VoiceId voice) const {
  const auto found = std::ranges::find(_voices, voice, &Voice::id);
  return found != _voices.end() && !found->HasEnded();
}

void SoundMixer::SetVolume(VoiceId voice, float volume) {
  const auto found = std::ranges::find(_voices, voice, &Voice::id);
  if (found == _voices.end()) return;
  found->options.volume = volume;
  _device.SetVolume(voice, HeardVolume(found->options));
}

void SoundMixer::Stop(VoiceId voice) {
  if (std::erase_if(_voices, [voice](const Voice& other) { return other.id == voice; }) > 0) _device.Stop(voice);
}

void SoundMixer::SetGroupDecibels(SoundGroup group, float decibels) {
  _groupDecibels.at(static_cast<std::size_t>(group)) = decibels;
  for (const Voice& voice : _voices) {
    if (voice.options.group == group) _device.SetVolume(voice.id, HeardVolume(voice.options));
  }
}

bool SoundMixer::Voice::HasEnded() const {
  return !options.loops && HasElapsed(GameTime::RealNow() - startTime, seconds);
}

float SoundMixer::HeardVolume(const PlayOptions& options) const {
  const float decibels = GroupDecibels(options.group);
  // Decibels become a factor of 10^(dB/20): volume 0.5 in a group at -20 dB is heard at 0.5 * 0.1
  // = 0.05. A group above 0 dB can pass 1, hence the clamp.
  return decibels <= kSilentDecibels ? 0 : Clamp01(options.volume * std::pow(10.0f, decibels / 20));
}

}  // namespace ember
