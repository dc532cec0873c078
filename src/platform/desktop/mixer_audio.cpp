/*
 * Plays short effects on mixer channels and music as a single stream, and finds both again by the
 * voice that the caller gave them. Effects are decoded once and kept by name, while each music
 * piece owns its file's bytes and waits in a list whose last entry sounds. Starting or stopping a
 * piece changes that list and then plays its new last entry where needed. Without a device both
 * the channel table and the list stay empty of voices, so the calls that look a voice up find
 * nothing to do.
 */
#include "platform/desktop/mixer_audio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "engine/core/math.h"

namespace ember {
namespace {

constexpr int kSampleRate = 44'100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;
constexpr int kForever = -1;
constexpr int kAllChannels = -1;

int MixerVolume(float volume) { return RoundToInt(volume * MIX_MAX_VOLUME); }

SDL_RWops* StreamOf(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

Mix_Chunk* DecodeEffect(const std::string& bytes) {
  // The stream is not handed over, because the mixer forgets to close it when the file is very short.
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(StreamOf(bytes), SDL_RWclose);
  return Mix_LoadWAV_RW(stream.get(), SDL_FALSE);
}

void WarnUndecodable(const std::string& sound) {
  EngineLog::Warning(fmt::format("Cannot decode the sound \"{}\": {}", sound, Mix_GetError()));
}

}  // namespace

/// Music is decoded while it plays, so it keeps its file's bytes.
struct MixerAudio::Piece {
  VoiceId voice = 0;
  bool loops = false;
  float volume = 1;
  // Declared before `music` so that it is destroyed after it: the music's stream reads from these
  // bytes until it is freed.
  std::string bytes;
  std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
};

MixerAudio::MixerAudio() : _channels(kChannels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  _hasDevice = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0;
  if (_hasDevice) {
    Mix_AllocateChannels(kChannels);
  } else {
    // Undone here because the destructor returns early without a device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

MixerAudio::~MixerAudio() {
  if (!_hasDevice) return;
  // Music and effects have to be freed while the mixer is open. Left to the member's own
  // destruction, the pieces would go only after `Mix_CloseAudio`.
  _pieces.clear();
  for (const auto& [name, chunk] : _effects) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::SetPaused(bool isPaused) {
  if (!_hasDevice) return;
  if (isPaused) {
    Mix_Pause(kAllChannels);
    Mix_PauseMusic();
  } else {
    Mix_Resume(kAllChannels);
    Mix_ResumeMusic();
  }
}

void MixerAudio::Start(VoiceId voice, const VoiceRequest& request) {
  if (!_hasDevice) return;
  if (request.isMusic) {
    StartMusic(voice, request);
  } else {
    StartEffect(voice, request);
  }
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
  for (const auto& piece : _pieces) {
    if (piece->voice != voice) continue;
    piece->volume = volume;
    // A piece that is not the last only remembers its volume, which `PlayLatestPiece` applies when
    // its turn comes.
    if (piece == _pieces.back()) Mix_VolumeMusic(MixerVolume(volume));
  }
}

void MixerAudio::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  // Has to be asked before the erasing. If a looping piece A lies below B, stopping B starts A
  // again from its beginning, while stopping A leaves B playing undisturbed.
  const bool wasHeard = !_pieces.empty() && _pieces.back()->voice == voice;
  std::erase_if(_pieces, [voice](const auto& piece) { return piece->voice == voice; });
  if (wasHeard && !_pieces.empty()) PlayLatestPiece();
}

void MixerAudio::StartEffect(VoiceId voice, const VoiceRequest& request) {
  // A new entry starts as null and stays so if decoding fails, so a broken file is read and warned
  // about once and is silent from then on.
  const auto [effect, isNew] = _effects.try_emplace(request.sound);
  if (isNew) {
    effect->second = DecodeEffect(request.readFile());
    if (!effect->second) WarnUndecodable(request.sound);
  }
  if (!effect->second) return;

  int channel = Mix_GroupAvailable(kAllChannels);
  // With every channel busy, the effect that has played longest gives way. Its voice is
  // overwritten in `_channels`, so later calls for that voice cannot touch the new effect.
  if (channel < 0) channel = Mix_GroupOldest(kAllChannels);
  if (channel < 0) return;
  _channels.at(channel) = voice;
  Mix_Volume(channel, MixerVolume(request.volume));
  Mix_PlayChannel(channel, effect->second, request.loops ? kForever : 0);
}

void MixerAudio::StartMusic(VoiceId voice, const VoiceRequest& request) {
  auto piece = std::make_unique<Piece>(
      Piece{.voice = voice, .loops = request.loops, .volume = request.volume, .bytes = request.readFile()});
  // Loaded only now that the piece has its lasting place on the heap, because the stream points
  // into `bytes`, and moving a short string would move its characters.
  piece->music.reset(Mix_LoadMUS_RW(StreamOf(piece->bytes), SDL_TRUE));
  // Returns before the list is touched, so music that is already playing goes on.
  if (!piece->music) return WarnUndecodable(request.sound);

  // Only a piece that loops is taken up again after another.
  std::erase_if(_pieces, [](const auto& earlier) { return !earlier->loops; });
  _pieces.push_back(std::move(piece));
  PlayLatestPiece();
}

void MixerAudio::PlayLatestPiece() {
  const Piece& piece = *_pieces.back();
  Mix_HaltMusic();
  Mix_VolumeMusic(MixerVolume(piece.volume));
  // `Mix_PlayMusic` counts plays, so 1 means once, whereas `Mix_PlayChannel` counts repeats and
  // takes 0 for that.
  Mix_PlayMusic(piece.music.get(), piece.loops ? kForever : 1);
}

int MixerAudio::ChannelOf(VoiceId voice) const {
  const auto found = std::ranges::find(_channels, voice);
  // Zero marks a channel that no voice has used yet, so looking for voice 0 must not return such a
  // channel.
  return voice == 0 || found == _channels.end() ? -1 : static_cast<int>(found - _channels.begin());
}

}  // namespace ember
