/*
 * Loads emitters from small scenes and inspects the voices that the recording audio platform was
 * asked to play. Voices are numbered in the order they were started and stay in the list after
 * they stop, so a test can check both what sounded and what was never started.
 */
#include "engine/audio/sound_emitter.h"
#include "engine/core/run_local.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class SoundTest : public EngineTest {
 protected:
  SoundTest() {
    AddResource("sound/extra.json", R"({"sounds": {"effects/ping": {"file": "ping.wav", "seconds": 0.5},
                                                   "music/tune": {"file": "tune.ogg", "seconds": 1}}})");
  }

  // Takes the behaviour's fields as a JSON object. Loading is additive, so emitters loaded earlier
  // in the test go on playing.
  SoundEmitter& LoadEmitter(std::string_view fields) {
    const std::string scene =
        fmt::format(R"({{"nodes": [{{"name": "Speaker", "behaviours": {{"SoundEmitter": {}}}}}]}})", fields);
    return *LoadSceneText(scene, LoadMode::Additive).FindFirst<SoundEmitter>();
  }

  const RecordingAudio::Voice& Voice(int index) const { return platform.audio.Voices().at(index); }

  const SoundRef ping{"effects/ping"};
};

TEST_F(SoundTest, LastsItsBakedLengthInRealTimeEvenWhenSilent) {
  SoundEmitter& emitter = LoadEmitter(R"({"sound": "effects/ping"})");
  EXPECT_FALSE(emitter.IsPlaying());
  // Neither stopped game time nor a silent group may change the length: 0.5 s are 30 ticks, so the
  // sound plays after 29 and has ended after one more.
  GameTime::SetScale(0);
  Service<SoundMixer>().SetGroupDecibels(SoundGroup::Effects, SoundMixer::kSilentDecibels);

  emitter.Play();
  Tick(29);
  EXPECT_TRUE(emitter.IsPlaying());
  Tick();
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(SoundTest, MultipliesItsOwnVolumeByItsGroups) {
  SoundEmitter& music =
      LoadEmitter(R"({"sound": "music/tune", "group": "Music", "volume": 0.5, "loops": true, "playsOnEnable": true})");
  LoadEmitter(R"({"volume": 0.8})").PlayOnce(ping);
  SoundMixer& mixer = Service<SoundMixer>();

  // -20 decibels are a factor of 0.1, so 0.5 becomes 0.05. The other emitter is not in the Music
  // group and keeps its 0.8.
  mixer.SetGroupDecibels(SoundGroup::Music, -20);
  EXPECT_FLOAT_EQ(Voice(0).volume, 0.05f);
  EXPECT_FLOAT_EQ(Voice(1).volume, 0.8f);

  Wait(5);
  // By the formula -80 decibels would leave a factor of 0.0001, but silence is exactly 0. A volume
  // set meanwhile is remembered and heard once the group is back at 0 decibels.
  mixer.SetGroupDecibels(SoundGroup::Music, -80);
  music.SetVolume(0.2f);
  EXPECT_EQ(Voice(0).volume, 0);
  mixer.SetGroupDecibels(SoundGroup::Music, 0);
  EXPECT_FLOAT_EQ(Voice(0).volume, 0.2f);
  EXPECT_TRUE(music.IsPlaying() && Voice(0).isMusic);
}

TEST_F(SoundTest, StopsItsOwnSoundWithItsNodeWhileSingleOnesRingOutUntilTheRunEnds) {
  SoundEmitter& emitter = LoadEmitter(R"({"sound": "music/tune", "loops": true, "playsOnEnable": true})");
  emitter.PlayOnce(ping);
  emitter.PlayOnce(ping);
  emitter.GetNode().SetActive(false);
  // An emitter on an inactive node starts nothing, so the count stays at the looping tune and the
  // two pings before it.
  emitter.Play();
  emitter.PlayOnce(ping);

  ASSERT_EQ(platform.audio.Voices().size(), 3);
  EXPECT_TRUE(Voice(0).isStopped);
  EXPECT_FALSE(Voice(1).isStopped || Voice(2).isStopped);
  Quit();
  EXPECT_TRUE(Voice(1).isStopped && Voice(2).isStopped);
}

TEST_F(SoundTest, ReportsAnUnknownSoundWithItsPlaceAndPlaysNothing) {
  DataChecks checks;
  SoundEmitter& emitter = LoadEmitter(R"({"sound": "effects/pong"})");
  EXPECT_THAT(checks.Run(), ElementsAre(AllOf(HasSubstr("inline_1.json"), HasSubstr("effects/pong"))));

  emitter.Play();
  // An empty reference is passed over in silence, so the one error comes from Play.
  emitter.PlayOnce({});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("effects/pong")));
  EXPECT_FALSE(emitter.IsPlaying());
  EXPECT_TRUE(platform.audio.Voices().empty());
}

}  // namespace
}  // namespace ember
