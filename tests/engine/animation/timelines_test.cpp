/*
 * Checks timelines played by a director: how they end, when they announce a stop, and how placed
 * clips, sounds, custom tracks and a performer's own state work together. Events and stops are
 * written to the same string, notes, where a full stop marks a stop, so one comparison covers the
 * order of both.
 */
#include "animation_test.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/run_local.h"

namespace ember {
namespace {

/// Writes down the weights of each call, as "010 ".
class WeightTrack final : public CustomTrack {
  // The director makes its mixers itself, out of a test's reach, so the record goes into a shared
  // service that the test reads afterwards.
  class Mixer final : public TrackMixer {
    void Mix(TimelineDirector&, std::span<const TrackInput> inputs) override {
      for (const TrackInput& input : inputs) Service<std::string>() += input.weight > 0 ? '1' : '0';
      Service<std::string>() += ' ';
    }
  };

  std::unique_ptr<TrackMixer> MakeMixer() const override { return std::make_unique<Mixer>(); }
};

class TimelinesTest : public AnimationTest {
 protected:
  TimelineDirector& LoadTimeline(std::string_view timeline) {
    TimelineDirector& director = Load<TimelineDirector>(fmt::format(R"("timeline": {})", timeline));
    director.Stopped.Add(&owner, [this] { notes += '.'; });
    return director;
  }
};

// Moves x by 1 a tick for six ticks, with an event at each end.
constexpr const char* kSlide = R"({"ease": "Linear", "tracks": {"Body:x": [[0, 0], [0.1, 6]]},
                                   "events": [[0, "a"], [0.1, "z"]]})";

TEST_F(TimelinesTest, EndsAsItsWrapSays) {
  const struct {
    TimelineWrap wrap;
    const char* notes;
    float x;
    bool isPlaying;
  } cases[] = {{TimelineWrap::None, "az.", 6, false},
               {TimelineWrap::Hold, "az", 6, true},
               {TimelineWrap::Loop, "azaza", 2, true}};
  for (const auto& expected : cases) {
    TimelineDirector& director = LoadTimeline(kSlide);
    notes.clear();
    director.Play(director.GetTimeline(), expected.wrap);
    EXPECT_EQ(X(), 0);
    // Fourteen ticks are two laps and two ticks, so the loop shows x = 2 and has begun its third
    // "a". Hold stays at the end and still counts as playing, so no stop is noted.
    Tick(14);
    EXPECT_EQ(notes, expected.notes);
    EXPECT_NEAR(X(), expected.x, 1e-3);
    EXPECT_EQ(director.IsPlaying(), expected.isPlaying);
    EXPECT_EQ(director.Time() == director.Duration(), expected.wrap == TimelineWrap::Hold);
  }
}

TEST_F(TimelinesTest, OnlyARealStopIsAnnouncedAndThePoseStays) {
  TimelineDirector& director = LoadTimeline(kSlide);
  director.Play();
  director.Play();
  Tick(2);
  director.Stop();
  director.Stop();
  EXPECT_EQ(notes, "a.");
  Tick(10);
  EXPECT_NEAR(X(), 2, 1e-3);

  // Setting the time and evaluating shows the pose without raising "z" or starting to play.
  director.SetTime(director.Duration());
  director.Evaluate();
  Tick();
  EXPECT_EQ(X(), 6);
  director.Play();
  actor->SetActive(false);
  EXPECT_EQ(notes, "a..");
}

TEST_F(TimelinesTest, CanBePlayedAgainFromItsOwnStop) {
  TimelineDirector& director = LoadTimeline(kSlide);
  // This handler comes after the one that notes the stop. Thirteen ticks hold two full runs and
  // the first tick of a third, so playing again costs no extra tick.
  director.Stopped.Add(&owner, [&] { director.Play(); });
  director.Play();
  Tick(13);
  EXPECT_EQ(notes, "az.az.a");
  // The third run is still going, and its stop would otherwise call Play once more.
  director.Stopped.Clear();
}

TEST_F(TimelinesTest, PlaysPlacedClipsSoundsAndCustomTracks) {
  Service<TypeRegistry>().Add<WeightTrack>();
  TimelineDirector& director = LoadTimeline(R"({"sounds": [[0.05, "effects/popup_open"]],
    "clips": [{"at": 0.05, "node": "Body", "length": 0.075,
               "clip": {"loop": true, "ease": "Linear", "tracks": {"x": [[0, 0], [0.05, 4]]}, "events": [[0, "e"]]}}],
    "custom": [{"$type": "WeightTrack", "clips": [{"at": 0, "length": 0.03}, {"at": 0.06, "length": 0.001}]}]})");
  director.Play();
  Tick(2);
  EXPECT_EQ(X(), 10);
  EXPECT_THAT(platform.audio.TakeSounds(), testing::IsEmpty());
  // The placed clip ends at 0.125 s, between two ticks. Its last pose is taken at exactly that
  // time, 0.025 s into the second lap: 4 / 2 = 2.
  Tick(10);
  EXPECT_NEAR(X(), 2, 1e-3);
  EXPECT_EQ(notes, "ee.");
  EXPECT_THAT(platform.audio.TakeSounds(), testing::SizeIs(1));
  // One group comes from Play and one from each of the eight ticks up to the end. The second clip
  // lies wholly between ticks 3 and 4, yet must get its weight once.
  EXPECT_EQ(Service<std::string>(), "10 10 00 00 01 00 00 00 00 ");
}

TEST_F(TimelinesTest, GestureCoversThePerformersStateAndGoesAtItsSpeed) {
  StateAnimator& animator = Load<StateAnimator>(R"("speed": 2, "graph": {"start": "sit", "fade": 0.1,
    "states": {"sit": {"tracks": {"Body:position": [[0, [1, 2]]]}}}})");
  AddResource("wave.json", R"({"$type": "TimelineAsset", "length": 1, "tracks": {"Body:x+": 5}})");
  TimelineDirector& director = Node::Create("Director").Add<TimelineDirector>();
  director.SetPerformer(&animator);
  director.Play(AssetRef<TimelineAsset>("wave"));
  // At speed 2 the gesture of 1 s takes 30 ticks. Its offset builds on the rest value, 10 + 5 =
  // 15, not on the x of "sit", while y still comes from "sit".
  Tick(29);
  EXPECT_EQ(Body().LocalPosition(), Vec3(15, 2, 0));
  Tick();
  EXPECT_FALSE(director.IsPlaying());
  Tick(4);
  EXPECT_EQ(Body().LocalPosition(), Vec3(1, 2, 0));
}

}  // namespace
}  // namespace ember
