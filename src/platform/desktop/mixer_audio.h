/// The loudspeaker, through SDL_mixer. Without an audio device it takes every call and stays silent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_device.h"

struct Mix_Chunk;

namespace ember {

class MixerAudio final : public AudioDevice {
 public:
  MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;
  ~MixerAudio() override;

  bool HasDevice() const { return _hasDevice; }
  void SetPaused(bool isPaused);

  /// A file that cannot be decoded is logged as a warning.
  void Start(VoiceId voice, const VoiceRequest& request) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;

 private:
  struct Piece;

  void StartEffect(VoiceId voice, const VoiceRequest& request);
  void StartMusic(VoiceId voice, const VoiceRequest& request);
  void PlayLatestPiece();
  /// -1 when the voice has no channel.
  int ChannelOf(VoiceId voice) const;

  bool _hasDevice = false;
  /// Decoded on first use; null for one that could not be.
  std::map<std::string, Mix_Chunk*> _effects;
  /// The latest voice on each channel.
  std::vector<VoiceId> _channels;
  /// The music that was started and not stopped. The last is heard.
  std::vector<std::unique_ptr<Piece>> _pieces;
};

}  // namespace ember
