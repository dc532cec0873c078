/*
 * Checks particle emitters, their pool, and line and trail ribbons, by counting live particles and
 * by looking at what is drawn. A test loads a node beside a camera, steps the game in ticks of
 * 1/60 s, then reads the emitter's count or draws a frame into a recording renderer. The recorded
 * polygons are turned back into boxes in the world, so that expectations can be worked out from
 * speeds, sizes and positions. Where chance plays a part, a fixed seed or a reset of the shared
 * generator makes runs comparable.
 */
#include <fmt/format.h>

#include "engine/animation/particles/burst_pool.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/particles/ribbons.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/ortho_camera.h"
#include "support/engine_test.h"
#include "support/recording_renderer.h"

namespace ember {
namespace {

class ParticlesTest : public EngineTest {
 protected:
  Node& Load(std::string_view behaviours) {
    return *LoadNodes(fmt::format(R"({{"name": "Effect", "behaviours": {{{}}}}})", behaviours)).Find("Effect");
  }

  /// These nodes after a camera.
  Scene& LoadNodes(std::string_view nodes) {
    Scene& scene = LoadSceneText(
        fmt::format(R"({{"nodes": [{{"name": "Camera", "behaviours": {{"OrthoCamera": {{}}}}}}, {}]}})", nodes));
    // Taken anew with each load, since Drawn needs the camera of the scene now on show.
    _camera = scene.FindFirst<OrthoCamera>();
    return scene;
  }

  /// The box in the world around each polygon of a new picture.
  std::vector<Rect> Drawn() {
    DrawFrame(renderer);
    std::vector<Rect> boxes;
    for (const auto& polygon : renderer.Polygons()) {
      // The box starts inside out, so that the first corner sets both its ends.
      Rect& box = boxes.emplace_back(Rect{Vec2(1e9), Vec2(-1e9)});
      for (const ScreenVertex& corner : polygon) {
        const Vec2 place = _camera->ScreenToWorld(corner.position);
        box = {glm::min(box.min, place), glm::max(box.max, place)};
      }
    }
    return boxes;
  }

  RecordingRenderer renderer;

 private:
  Ref<OrthoCamera> _camera;
};

// Compares a box with its four edges as one vector, so the errors of all the edges together must
// stay under 0.01.
MATCHER_P4(Spans, left, bottom, right, top, "") {
  *result_listener << fmt::format("{} {} {} {}", arg.min.x, arg.min.y, arg.max.x, arg.max.y);
  return glm::distance(Vec4(arg.min, arg.max), Vec4(left, bottom, right, top)) < 0.01f;
}

// Particles here live for 1 s by default: the first five are gone at tick 60 and the three from
// 0.5 s at tick 90, which also ends the playing. The looping case starts laps at 0, 0.1 and so on
// up to 1.0 s, eleven in all, and 11 * 2 = 22. The huge numbers with a duration of 0 must stop at
// the cap of 1000 instead of running on.
TEST_F(ParticlesTest, CountsFollowRateBurstsAndLifetime) {
  const struct {
    const char* fields;
    int ticks;
    int count;
    bool isPlaying;
  } cases[] = {
      {R"("bursts": [[0, 5], [0.5, 3]])", 29, 5, true},
      {R"("bursts": [[0, 5], [0.5, 3]])", 30, 8, true},
      {R"("bursts": [[0, 5], [0.5, 3]])", 60, 3, true},
      {R"("bursts": [[0, 5], [0.5, 3]])", 90, 0, false},
      {R"("rate": 20, "duration": 0.5)", 45, 10, true},
      {R"("bursts": [[0, 2]], "duration": 0.1, "loop": true, "lifetime": 9)", 60, 22, true},
      {R"("bursts": [[0, 1e9]], "rate": 1e9, "duration": 0, "loop": true)", 2, 1000, true},
      {R"("bursts": [[0, 5]], "autoplay": false)", 5, 0, false},
  };
  for (const auto& [fields, ticks, count, isPlaying] : cases) {
    const auto& emitter = Load(fmt::format(R"("ParticleEmitter": {{{}}})", fields)).Require<ParticleEmitter>();
    Tick(ticks);
    EXPECT_EQ(emitter.ParticleCount(), count) << fields << ticks;
    EXPECT_EQ(emitter.IsPlaying(), isPlaying) << fields << ticks;
  }
}

TEST_F(ParticlesTest, ParticlesOfDifferentLifetimesEndOneByOneOnTime) {
  // Born together, they end in the order of their lifetimes, not of their births, and a steady rate keeps adding ones
  // that end before some of the burst.
  const auto& emitter = Load(R"("ParticleEmitter": {"bursts": [[0, 40]], "rate": 30, "duration": 0.3,
                                                    "lifetime": [0.2, 1], "seed": 7})")
                            .Require<ParticleEmitter>();
  // This tick is not recorded, so counts[i] is the number after i + 2 ticks. The first eleven
  // entries thus reach tick 12, or 0.2 s, the shortest lifetime; from entry 20, tick 22, the
  // births of the first 0.3 s are over and the count can only fall.
  Tick(1);
  std::vector<int> counts;
  for (int tick = 0; tick < 70; ++tick) {
    Tick(1);
    counts.push_back(emitter.ParticleCount());
  }
  const auto at = [&](double seconds) { return counts[static_cast<std::size_t>(seconds * kTicksPerSecond) - 1]; };
  EXPECT_GT(at(0.15), 40);
  EXPECT_TRUE(std::ranges::is_sorted(counts.begin(), counts.begin() + 11)) << "none lives shorter than 0.2 s";
  EXPECT_LT(at(0.5), at(0.3)) << "some of the burst have ended";
  EXPECT_GT(at(0.9), 0) << "the longest live for up to a second";
  EXPECT_LT(at(0.9), at(0.5));
  EXPECT_EQ(at(1.15), 0) << "none outlives the longest lifetime after the last birth";
  EXPECT_FALSE(emitter.IsPlaying());
  EXPECT_TRUE(std::ranges::is_sorted(counts.begin() + 20, counts.end(), std::greater<>())) << "no particle comes back";
}

TEST_F(ParticlesTest, ParticlesEndOnTheirClockThroughChangesOfTheTimeScale) {
  // Between its burst and the end of its particle the emitter has nothing to give off: the scale changes while it
  // waits, stops its clock for a while and speeds it up.
  for (const auto& [unscaled, endTick] : {std::pair{false, 80}, {true, 60}}) {
    const auto& emitter = Load(fmt::format(R"("ParticleEmitter": {{"bursts": [[0, 1]], "duration": 0.05,
                                                                   "lifetime": 1, "unscaled": {}}})",
                                           unscaled))
                              .Require<ParticleEmitter>();
    int endedAt = 0;
    // On the scaled clock, ten ticks at full speed and twenty at half give 20 of the 60 that the
    // particle lives. Thirty ticks at scale 0 add nothing, and the other 40 pass at double speed
    // in 20 ticks, so it ends at tick 80. The unscaled clock ends at tick 60 regardless.
    for (int tick = 1; tick <= 100 && endedAt == 0; ++tick) {
      if (tick == 11) GameTime::SetScale(0.5);
      if (tick == 31) GameTime::SetScale(0);
      if (tick == 61) GameTime::SetScale(2);
      Tick(1);
      if (!emitter.IsPlaying()) endedAt = tick;
    }
    EXPECT_EQ(endedAt, endTick) << "unscaled " << unscaled;
    // The scale belongs to the game, not to the scene, so the next turn would start with a scale
    // of 2.
    GameTime::SetScale(1);
  }
}

TEST_F(ParticlesTest, PlayedAgainWhileItsParticlesLiveTheOldOnesEndOnTime) {
  auto& emitter = Load(R"("ParticleEmitter": {"bursts": [[0, 2]], "duration": 0.05, "lifetime": [0.5, 1], "seed": 3})")
                      .Require<ParticleEmitter>();
  std::vector<int> counts;
  for (int tick = 1; tick <= 90; ++tick) {
    // Play must leave the living particles alone and add a new burst. Here counts[i] is the number
    // after tick i + 1, so counts[18] is the last before this call.
    if (tick == 20) emitter.Play();
    Tick(1);
    counts.push_back(emitter.ParticleCount());
  }
  // Two from each burst; the first two end between 0.5 and 1 s after the first tick, the others as long after the
  // tick after the second play.
  EXPECT_EQ(counts[18], 2);
  EXPECT_EQ(counts[20], 4);
  EXPECT_EQ(counts[28], 4) << "none ends before half a second";
  EXPECT_EQ(counts[89], 0) << "none outlives a second";
  EXPECT_TRUE(std::ranges::is_sorted(counts.begin() + 20, counts.end(), std::greater<>()));
}

TEST_F(ParticlesTest, FliesFallsAndShrinksInItsSpace) {
  for (const auto& [space, shift] : {std::pair{"World", 0.0f}, {"Local", -2.0f}}) {
    Node& effect = Load(fmt::format(R"("ParticleEmitter": {{"space": "{}", "bursts": [[0, 1]], "direction": 0,
      "speed": 2, "gravity": 8, "size": 1, "sizeOverLife": [[0, 1], [1, 0]]}})",
                                    space));
    // After 0.5 s the particle is at x = 2 * 0.5 = 1 and y = -8 * 0.25 / 2 = -1, shrunk to a width
    // of 0.5. Moving the node afterwards, with no tick between, shifts the picture only in local
    // space.
    Tick(30);
    effect.SetPosition({-2, 0, 0});
    EXPECT_THAT(Drawn(), testing::ElementsAre(Spans(0.75f + shift, -1.25, 1.25f + shift, -0.75))) << space;
  }
}

TEST_F(ParticlesTest, SeededEmitterRepeatsItselfAfterPooling) {
  Node& effect = Load(R"("ParticleEmitter": {"seed": 7, "bursts": [[0, 6]], "shape": "Disc", "speed": [1, 2]})");
  Tick(10);
  const std::vector<Rect> first = Drawn();
  ASSERT_EQ(first.size(), 6u);
  // Shows that the seed really spreads the particles; a picture without variety would repeat
  // itself anyway.
  EXPECT_NE(first[0], first[1]);
  // Hiding and showing the node must drop the old particles and go back to the start of the seed,
  // so the pictures match exactly.
  effect.SetActive(false);
  effect.SetActive(true);
  EXPECT_THAT(Drawn(), testing::IsEmpty());
  Tick(10);
  EXPECT_EQ(Drawn(), first);
}

TEST_F(ParticlesTest, BurstHandedOutAgainDrawsWhatANewCopyDraws) {
  // Neither emitter has a seed: each draws one from the shared generator at its first turn, in the order of the turns,
  // so the burst must take its turn after the puff made just before it, as a new copy would.
  Scene& scene = LoadNodes(R"({"name": "Folder"},
    {"name": "Burst", "active": false, "scale": 0.5, "behaviours": {"ParticleEmitter": {"bursts": [[0, 5]],
      "rate": 30, "duration": 0.2, "lifetime": [0.3, 0.6], "speed": [1, 3], "space": "World"}}},
    {"name": "Puff", "active": false, "behaviours": {"ParticleEmitter": {"bursts": [[0, 2]], "lifetime": 0.2,
      "speed": [1, 2]}}})");
  Node& folder = *scene.Find("Folder");
  const Node& burst = *scene.Find("Burst");
  BurstPool pool;
  const auto play = [&](Node& copy) {
    copy.SetPosition({1, 2, 0});
    copy.SetActive(true);
    std::vector<std::vector<Rect>> pictures;
    // Fifty ticks outlast the 0.2 s of births and the 0.6 s of the longest life, 48 ticks
    // together, so no particle of one run shows up in the pictures of the next.
    for (int tick = 0; tick < 50; ++tick, Tick(1)) pictures.push_back(Drawn());
    return pictures;
  };
  const auto playAfterPuff = [&](const auto& copyBurst) {
    // Both runs start from the same state of the shared generator, and the puff is made first so
    // that it draws its seed before the burst.
    Random() = RandomGenerator(11);
    scene.Find("Puff")->Instantiate(&folder).SetActive(true);
    return play(copyBurst());
  };

  // The return type is written out because a lambda without it would return the node by value.
  const auto fresh = playAfterPuff([&]() -> Node& { return burst.Instantiate(&folder); });
  ASSERT_GT(fresh[5].size(), 5u);
  Node& first = pool.Take(burst, burst, folder);
  play(first);
  pool.PutBack(first, burst);
  EXPECT_FALSE(first.IsActiveSelf());
  // A change made to the copy after it was put back must not last: taken again, it needs the scale
  // of 0.5 from its original.
  first.SetLocalScale(3);
  const auto again = playAfterPuff([&]() -> Node& { return pool.Take(burst, burst, folder); });
  EXPECT_EQ(&folder.Child(folder.ChildCount() - 1), &first) << "handed out again, as the last child";
  EXPECT_EQ(again, fresh);
}

TEST_F(ParticlesTest, InsideACanvasTheyAreDrawnOnceAndFadeWithIt) {
  Load(R"("Canvas": {}, "CanvasGroup": {"alpha": 0.2}, "UiParticles": {},
          "ParticleEmitter": {"bursts": [[0, 1]], "size": 50})");
  Tick();
  ASSERT_EQ(Drawn().size(), 1u);
  // The group's alpha reaches the vertices: 0.2 * 255 = 51.
  EXPECT_EQ(renderer.Polygons()[0][0].color[3], 51);
}

TEST_F(ParticlesTest, LineKeepsItsWidthRoundACorner) {
  // The repeated point must add no piece. At the corner the two pieces share a slanted edge from
  // (1.5, 0.5) to (2.5, -0.5), which is why both boxes reach beyond the point (2, 0).
  Load(R"("LineRibbon": {"width": 1, "points": [[0, 0], [2, 0], [2, 0], [2, 2]]})");
  EXPECT_THAT(Drawn(), testing::ElementsAre(Spans(0, -0.5, 2.5, 0.5), Spans(1.5, -0.5, 2.5, 2)));
}

TEST_F(ParticlesTest, TrailFollowsItsNodeAndFadesAway) {
  Node& effect = Load(R"("TrailRibbon": {"width": 1, "time": 0.04})");
  // The trail keeps points for 0.04 s, or 2.4 ticks. After the fourth tick the point at 0 is three
  // ticks old and gone, which leaves two pieces, drawn from the newest back.
  for (const float x : {0.0f, 1.0f, 2.0f, 3.0f}) {
    effect.SetPosition({x, 0, 0});
    Tick();
  }
  EXPECT_THAT(Drawn(), testing::ElementsAre(Spans(2, -0.5, 3, 0.5), Spans(1, -0.5, 2, 0.5)));
  // The node stands still, so no new piece replaces the ones that run out.
  Tick(3);
  EXPECT_THAT(Drawn(), testing::IsEmpty());
}

}  // namespace
}  // namespace ember
