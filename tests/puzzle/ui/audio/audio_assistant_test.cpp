/*
 * Plays sounds and music by name through an AudioAssistant and reads back which clips the
 * recording audio platform was asked to start. Reading empties that list, so each check sees only
 * what started since the one before. Ticks move the mixing window on, and waits let the music
 * fade.
 */
#include "puzzle/ui/audio/audio_assistant.h"

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/audio/sound_emitter.h"
#include "engine/scene/scene.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class PuzzleAudio : public GameTest {
 public:
  PuzzleAudio() {
    AddResource("sound/puzzle_audio_test.json",
                R"({"sounds": {"effects/pop": {"file": "pop.wav", "seconds": 0.2},
                               "music/level": {"file": "level.ogg", "seconds": 10}}})");
    // The first emitter loops in the Music group, and the second keeps its defaults.
    assistant = LoadSceneText(R"({"nodes": [{"name": "Audio", "behaviours": {
        "SoundEmitter": {"group": "Music", "loops": true}, "SoundEmitter#2": {},
        "AudioAssistant": {
          "Tracks": [{"name": "Level", "path": "Music", "track": "music/level"}],
          "Sounds": [{"name": "Pop", "clips": ["effects/pop"]}, {"name": "Hole", "clips": [null]}]}}}]})")
                    .FindFirst<AudioAssistant>();
    Tick();
    // Drops whatever started during loading, so that tests begin with an empty list.
    platform.audio.TakeSounds();
  }

  std::vector<std::string> Heard() { return platform.audio.TakeSounds(); }

  // Belongs to the loaded scene, so it is valid only as long as that scene is.
  AudioAssistant* assistant = nullptr;
};

TEST_F(PuzzleAudio, ASoundRingsOnceInEachMixingWindow) {
  AudioAssistant::Shot("Pop");
  AudioAssistant::Shot("Pop");
  EXPECT_EQ(Heard(), std::vector<std::string>{"effects/pop"});
  Tick(2);
  AudioAssistant::Shot("Pop");
  EXPECT_EQ(Heard(), std::vector<std::string>{"effects/pop"});
  // A window lasts two ticks: the next one begins a new window, and the one after belongs to it.
  Tick();
  AudioAssistant::Shot("Pop");
  EXPECT_EQ(Heard(), std::vector<std::string>{"effects/pop"});
  Tick();
  AudioAssistant::Shot("Pop");
  EXPECT_TRUE(Heard().empty());

  // "Hole" lists only a null clip, which is dropped on loading, and no sound is called "Nothing";
  // both requests pass silently.
  AudioAssistant::Shot("Hole");
  AudioAssistant::Shot("Nothing");
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(assistant->GetSoundByName("Hole")->clips.empty());

  Contexts::sharedInstance().playerData.ReplaceSoundOptions(false, true);
  // Moves on to a new window, so the silence comes from the option and not from the Pop before.
  Tick(2);
  AudioAssistant::Shot("Pop");
  EXPECT_TRUE(Heard().empty());
}

TEST_F(PuzzleAudio, MusicFadesToTheTrackOfThatNameAndOutForAnyOther) {
  EXPECT_FALSE(assistant->MusicMuted()) << "with no options stored, both are on";
  // A track is asked for by its path and name joined with a slash, not by the name of its clip.
  assistant->PlayMusic("Music/Level");
  Wait(0.5);
  EXPECT_EQ(Heard(), std::vector<std::string>{"music/level"});
  const SoundEmitter& music = *assistant->_music;
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f * 0.4f);

  // The track is already playing, so asking again must not start it from the beginning.
  assistant->PlayMusic("Music/Level");
  Wait(0.5);
  EXPECT_TRUE(Heard().empty());

  assistant->PlayMusic("Music/Elsewhere");
  Wait(0.5);
  EXPECT_FALSE(music.IsPlaying());

  // The second option is the music: with it off, even a known track stays silent.
  Contexts::sharedInstance().playerData.ReplaceSoundOptions(true, false);
  assistant->PlayMusic("Music/Level");
  Wait(0.5);
  EXPECT_FALSE(music.IsPlaying());
}

}  // namespace
}  // namespace ember
