/*
 * Checks MixerAudio through SDL_mixer's own counters, on SDL's dummy driver, so no sound card is
 * needed. Voices loop, so none ends by itself and the counts stay exact.
 */
#include "platform/desktop/mixer_audio.h"

#include <SDL_mixer.h>

#include "engine/assets/asset_pack.h"
#include "engine/audio/sound_ref.h"
#include "support/engine_test.h"
#include "support/scoped_variable.h"

namespace ember {
namespace {

// SDL_mixer takes -1 as every channel when asked what plays, and as a query that changes nothing
// when given as a channel count or volume.
constexpr int kAll = -1;

class MixerAudioTest : public EngineTest {
 protected:
  VoiceRequest Looping(const std::string& name, float volume) {
    const SoundRef sound(name);
    // Counts the reads, which shows whether a sound is read again for each voice.
    const auto readFile = [this, sound] {
      ++filesRead;
      return *BuiltInAssets().ReadFile(sound.Baked().path);
    };
    return {.sound = name, .readFile = readFile, .isMusic = sound.IsMusic(), .loops = true, .volume = volume};
  }

  ScopedVariable driver{"SDL_AUDIODRIVER", "dummy"};
  int filesRead = 0;
};

TEST_F(MixerAudioTest, OverlapsEffectsAndLetsTheOldestGiveWay) {
  MixerAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  const int channels = Mix_AllocateChannels(kAll);
  // One voice more than there are channels: with 8, the ninth takes the place of voice 1.
  const VoiceId last = channels + 1;
  for (VoiceId voice = 1; voice <= last; ++voice) audio.Start(voice, Looping("effects/button_tap", 1));
  EXPECT_EQ(Mix_Playing(kAll), channels);
  EXPECT_EQ(filesRead, 1);

  audio.Stop(last);
  EXPECT_EQ(Mix_Playing(kAll), channels - 1);
  for (VoiceId voice = 1; voice < last; ++voice) audio.Stop(voice);
  EXPECT_EQ(Mix_Playing(kAll), 0);
}

TEST_F(MixerAudioTest, PlaysTheLatestMusicAndThenGoesBackToTheEarlier) {
  MixerAudio audio;
  audio.Start(1, Looping("music/sample", 1));
  audio.Start(2, Looping("music/sample", 0.5f));
  // Voice 1 is not the one heard, so the volume stays at half, 64 of 128. Its quarter, 32, must be
  // remembered until voice 2 stops.
  audio.SetVolume(1, 0.25f);
  EXPECT_EQ(Mix_VolumeMusic(kAll), MIX_MAX_VOLUME / 2);

  audio.Stop(2);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_VolumeMusic(kAll), MIX_MAX_VOLUME / 4);
  audio.Stop(1);
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, StaysSilentForBadFilesAndWithoutADevice) {
  {
    MixerAudio audio;
    for (const char* bytes : {"", "not a sound"}) {
      audio.Start(1, {.sound = bytes, .readFile = [bytes] { return bytes; }});
      audio.Start(2, {.sound = bytes, .readFile = [bytes] { return bytes; }, .isMusic = true});
    }
    EXPECT_FALSE(Mix_Playing(kAll) || Mix_PlayingMusic());
  }
  // Replaces the dummy driver after the first mixer has gone, so the next one finds no device.
  const ScopedVariable missing("SDL_AUDIODRIVER", "none-such");
  MixerAudio audio;
  EXPECT_FALSE(audio.HasDevice());
  audio.Start(1, Looping("music/sample", 1));
  audio.SetVolume(1, 0);
  audio.SetPaused(true);
  audio.Stop(1);
  EXPECT_EQ(filesRead, 0);
}

}  // namespace
}  // namespace ember
