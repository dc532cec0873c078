/*
 * Drives a small scene with animation clips through a clip player, a state graph and a cutout
 * figure, and checks what the nodes, sprites and events show. Apart from the test of refused
 * assets, the tests load clips as JSON onto the actor, start them and step the game in ticks of
 * 1/60 s. Events gather in the shared string notes, so its text checks both their number and their
 * order. Many expectations rest on the rest pose: the values that nodes have without a clip, which
 * tracks build on and which return when the clip goes.
 */
#include "animation_test.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/animation/figures/cutout_figure.h"

namespace ember {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class ClipsTest : public AnimationTest {};

// The end of a track's path says how it joins the rest value: "+" adds to it, "*" multiplies it,
// and a bare path replaces it. So "position+" ends at x = 10 + 4 = 14, while "scale" starts at 0
// whatever the scale was.
TEST_F(ClipsTest, TracksReachPlacesFieldsAndSprites) {
  ClipPlayer& player = Load<ClipPlayer>(R"("clips": {"All": {"ease": "Linear", "tracks": {
    "Body:position+": [[0, 0], [1, [4, 8]]],
    "Body:scale": [[0, 0], [1, [2, 4], "InQuad"]],
    "Arm:angle": [[0, 0], [1, 540]],
    "Body/Arm:color": [[0, "#000000"], [1, "#ff0000"]],
    "Arm:alpha": [[0.5, 0.2], [1, 1]],
    "Arm:SpriteRenderer.size.y*": 3,
    "Arm:sprite": [[0.5, "sample/lamp"]],
    "Arm:enabled": [[0.5, false]],
    "Arm:active": [[0, true], [1, false]]}}})");
  player.Play("All");
  EXPECT_EQ(Body().LocalScale(), Vec3(0, 0, 1));
  // One tick short of 0.5 s: ahead of its first key a sprite track leaves the node's own sprite in
  // place.
  Tick(29);
  EXPECT_EQ(Arm().sprite.Name(), "sample/apron_arm");
  // Tick 30 is 0.5 s, where y is 20 + 8 / 2 = 24. The scale is 4 * 0.5 * 0.5 = 1, because the
  // "InQuad" of the key goes before the clip's linear ease.
  Tick();
  EXPECT_NEAR(Body().LocalPosition().y, 24, 1e-3);
  EXPECT_NEAR(Body().LocalScale().y, 1, 1e-3);
  EXPECT_NEAR(Arm().GetNode().LocalAngle(), 270, 1e-2);
  EXPECT_NEAR(Arm().color.r, 0.5, 1e-3);
  EXPECT_NEAR(Arm().color.a, 0.2, 1e-3);
  EXPECT_EQ(Arm().size, Vec2(1, 3));
  EXPECT_EQ(Arm().sprite.Name(), "sample/lamp");
  EXPECT_FALSE(Arm().IsRunning());
  Tick(30);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(Arm().GetNode().IsActive());
  EXPECT_EQ(X(), 14);

  // The clip has ended but still holds its last pose; hiding the actor is what puts back every
  // value checked below.
  actor->SetActive(false);
  actor->SetActive(true);
  EXPECT_EQ(Body().LocalPosition(), Vec3(10, 20, 0));
  EXPECT_EQ(Body().LocalScale(), Vec3(1));
  EXPECT_EQ(Arm().color, Rgba{});
  EXPECT_EQ(Arm().sprite.Name(), "sample/apron_arm");
  EXPECT_TRUE(Arm().IsRunning());
}

TEST_F(ClipsTest, RestPoseDoesNotDriftButFollowsTheGame) {
  ClipPlayer& player =
      Load<ClipPlayer>(R"("clips": {"Push": {"tracks": {"Body:x+": [[0, 0], [0.1, 5]]}}, "Still": {}})");
  // The clip lasts six ticks, so the second start comes halfway through it and the third after its
  // end. If a start took the x on show as the rest value, the offsets would pile up beyond 15.
  for (const int ticks : {3, 10, 10}) {
    player.Play("Push");
    Tick(ticks);
  }
  EXPECT_EQ(X(), 15);
  // A value set by the game becomes the new rest: 100 + 5 = 105. "Still" has no tracks, so playing
  // it shows the bare 100 at once, without a tick.
  Body().SetLocalPosition({100, 0, 0});
  player.Play("Push");
  Tick(10);
  EXPECT_EQ(X(), 105);
  player.Play("Still");
  EXPECT_EQ(X(), 100);
}

TEST_F(ClipsTest, EachClipMovesOnlyItsOwnTracksWhateverPlayedBefore) {
  ClipPlayer& player = Load<ClipPlayer>(R"("clips": {"Left": {"tracks": {"Body:x": 1}},
    "Up": {"tracks": {"Body:y": 2}}, "Both": {"tracks": {"Body:x": 3, "Body:y": 4}}})");
  // The turns go between clips with separate, fewer and more tracks, and play one twice running.
  // An axis that the new clip leaves alone must return to rest: "Up" after "Left" gives x = 10,
  // not 1.
  const std::vector<std::pair<std::string, Vec3>> turns{{"Left", {1, 20, 0}}, {"Up", {10, 2, 0}},  {"Left", {1, 20, 0}},
                                                        {"Both", {3, 4, 0}},  {"Up", {10, 2, 0}},  {"Up", {10, 2, 0}},
                                                        {"Both", {3, 4, 0}},  {"Left", {1, 20, 0}}};
  for (const auto& [clip, place] : turns) {
    player.Play(clip);
    Tick(2);
    EXPECT_EQ(Body().LocalPosition(), place) << clip;
  }
}

TEST_F(ClipsTest, TakesTheSameTicksWhateverPhaseStartsIt) {
  ClipPlayer& player = Load<ClipPlayer>(R"("clips": {"Short": {"length": 0.05}})");
  std::int64_t end = 0;
  player.Finished.Add(&owner, [&](const std::string&) { end = GameTime::Frame(); });
  for (const TickPhase phase : {TickPhase::Update, TickPhase::Clips, TickPhase::LateUpdate}) {
    const Lifetime listening;
    const std::int64_t start = GameTime::Frame() + 1;
    // The handler holds references to the locals of this turn, so it is bound to a Lifetime that
    // ends with the turn as well. It plays in the first tick only, and 0.05 s must then take three
    // ticks from any of the phases.
    GameTime::During(phase).Add(&listening, [&] {
      if (GameTime::Frame() == start) player.Play("Short");
    });
    Tick(6);
    EXPECT_EQ(end - start, 3);
  }
}

TEST_F(ClipsTest, LoopRaisesEachEventOnceALapAndGivesWayToTheQueue) {
  ClipPlayer& player = Load<ClipPlayer>(R"("autoplay": "Spin", "clips": {
    "Spin": {"loop": true, "events": [[0.1, "z"], [0, "a"], [0.05, "m"]]},
    "End": {"length": 0.1, "events": [[0.05, "Body:SetActive", false]]}})");
  player.Finished.Add(&owner, [&](const std::string& name) { notes += "/" + name + "/"; });
  // One tick now covers 13 / 60 = 0.217 s: two laps of 0.1 s and the start of a third. Events come
  // by time, not in the order of the data, and the position counts on across laps.
  player.speed = 13;
  Tick();
  EXPECT_EQ(notes, "amzamza");
  EXPECT_NEAR(player.Position(), 13.0 / 60, 1e-4);

  player.speed = 1;
  notes.clear();
  // This is 0.06 s into the sixth lap, and the jump raises none of the events it passes. The
  // queued clip waits for the end of the lap, so "z" still comes, but no "a" of another lap.
  player.SetPosition(0.56f);
  player.Queue("End");
  Tick(20);
  EXPECT_EQ(notes, "z/Spin/SetActive/End/");
  EXPECT_FALSE(Body().IsActive());
}

TEST_F(ClipsTest, PlayingAgainShowsWhatStoppingAndPlayingAnewShows) {
  // A chip lands at every cell of its fall, so its clip starts again while it plays, after it has ended, and after the
  // game has moved what it animates. Places and scales take the short way; a turn and a value take the long one.
  const char* const tracks[] = {
      R"("Body:scale*": [[0, [1, 1]], [0.06, [1.12, 0.86]], [0.18, 1, "OutBack"]], "Body:x+": [[0, 0], [0.1, 3]])",
      R"("Body:angle+": [[0, 10], [0.1, 35]], "Body:y": [[0, 1], [0.1, 2]])",
      R"("Arm:active": [[0, false], [0.05, true]], "Body:scale*": [[0, 1], [0.1, 2]])",
  };
  for (const char* track : tracks) {
    const auto run = [&](bool again) {
      ClipPlayer& player = Load<ClipPlayer>(fmt::format(R"("clips": {{"Land": {{"tracks": {{{}}}}}}})", track));
      Body().SetLocalAngle(23.7f);
      std::vector<float> seen;
      const auto restart = [&] {
        if (again) return player.PlayAgain();
        player.SetPosition(0);
        player.Stop();
        player.Play("Land");
      };
      player.Play("Land");
      // With the eight ticks of each recording added, the restarts come 4, 10, 28 and 11 ticks
      // into the clip.
      for (const int ticks : {4, 2, 20, 3}) {
        Tick(ticks);
        if (ticks == 2) Body().SetLocalScale(Vec3(0.5f, 2, 1));
        restart();
        // The first sample is taken before any tick, so the pose that the restart itself shows is
        // compared too.
        for (int tick = 0; tick < 8; ++tick, Tick(1)) {
          const Vec3 place = Body().LocalPosition();
          const Vec3 scale = Body().LocalScale();
          seen.insert(seen.end(), {place.x, place.y, scale.x, scale.y, Body().LocalAngle(),
                                   actor->At("Body/Arm").IsActiveSelf() ? 1.f : 0.f});
        }
      }
      return seen;
    };
    EXPECT_EQ(run(true), run(false)) << track;
  }
}

TEST_F(ClipsTest, ClipMayReplaceItselfOrHideItsOwnNode) {
  ClipPlayer& player = Load<ClipPlayer>(R"("clips": {
    "First": {"events": [[0.05, "Play", "Hide"], [0.05, "late"]]},
    "Hide": {"tracks": {"Body:x": 1, "active": [[0.05, false]]}}})");
  // Both events are due in the same tick, but the first replaces the clip, so "late" must not
  // follow. The path "active" names no node and means the actor itself; hiding it ends the clip
  // and brings x back to 10.
  player.Play("First");
  Tick(5);
  EXPECT_EQ(X(), 1);
  Tick(5);
  EXPECT_EQ(notes, "Play");
  EXPECT_FALSE(actor->IsActive());
  EXPECT_EQ(X(), 10);
}

TEST_F(ClipsTest, TrackThatDoesNotFitIsReportedAndLeftOut) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("Leg:x": 1)", R"(/Actor has no node "Leg")"},
      {R"("Arm:colour": 1)", R"(/Actor/Body/Arm has no property "colour")"},
      {R"("Body:angle": [[0, [1, 2]]])", "at most 1 numbers"},
      {R"("Arm:sprite+": "sample/lamp")", "no number"},
      {R"("Arm:sprite": "sample/nothing")", "sample/nothing"},
  };
  for (const auto& [track, message] : cases) {
    DataChecks checks;
    ClipPlayer& player =
        Load<ClipPlayer>(fmt::format(R"("clips": {{"Bad": {{"tracks": {{{}, "Body:x": 1}}}}}})", track));
    EXPECT_THAT(checks.Run(), ElementsAre(AllOf(HasSubstr(".json"), HasSubstr("Bad"), HasSubstr(message))));
    player.Play("Bad");
    // Three ticks must give a single error, not one a tick, and the good track beside the bad one
    // must still move the body to 1.
    Tick(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(message)));
    EXPECT_EQ(X(), 1);
    EXPECT_THROW(player.Play("Unknown"), MissingError);
  }
}

TEST_F(ClipsTest, BadDataIsRefusedWithItsPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("AnimationClip", "tracks": {"x": [[1, 0], [0.5, 1]]})", "must rise"},
      {R"("AnimationClip", "tracks": {"x": [0, 1]})", "a key is"},
      {R"("AnimationClip", "tracks": {"x": []})", "needs a key"},
      {R"("AnimationClip", "tracks": {"x": [[0, 1, "Wobbly"]]})", "Wobbly"},
      {R"("AnimationClip", "tracks": {"Body:+": 1})", "no property"},
      {R"("AnimationClip", "events": [[1]])", "an event is"},
      {R"("StateGraph", "states": {"a": null}, "transitions": [{"to": "b"}])", R"(no state "b")"},
      {R"("TimelineAsset", "clips": [{"at": 1}])", "names no clip"},
  };
  int count = 0;
  for (const auto& [fields, message] : cases) {
    // A new name for each case keeps the assets apart and lets the message be checked for the
    // right file.
    const std::string name = fmt::format("bad{}", ++count);
    AddResource(name + ".json", fmt::format(R"({{"$type": {}}})", fields));
    EXPECT_THAT([&] { BuiltInAssets().LoadAsset(name); },
                testing::ThrowsMessage<DataError>(AllOf(HasSubstr(name + ".json"), HasSubstr(message))));
  }
}

// "idle" has no clip and so shows the rest pose. A transition with neither "if" nor "on", like the
// first from "wave", is taken when the clip ends.
constexpr const char* kGraph = R"("graph": {"start": "idle", "fade": 0.1,
  "states": {"idle": null, "walk": {"loop": true, "length": 1, "tracks": {"Body:x+": 6}},
             "wave": {"length": 0.5, "tracks": {"Body:x": 0}, "events": [[0.25, "w"]]}},
  "transitions": [{"from": "idle", "to": "walk", "if": "IsWalking"}, {"from": "walk", "to": "idle", "if": "!IsWalking"},
                  {"from": "wave", "to": "idle"}, {"from": "wave", "on": "Calm", "to": "idle", "fade": 0}]})";

TEST_F(ClipsTest, AnimatorFollowsFlagsAndTriggers) {
  StateAnimator& animator = Load<StateAnimator>(kGraph);
  animator.SetFlag("IsWalking", true);
  // Three ticks are half of the 0.1 s fade, so half of the offset shows: 10 + 6 / 2 = 13.
  Tick(3);
  EXPECT_NEAR(X(), 13, 1e-3);
  // Nothing leaves "walk" on "Calm", so this trigger must be forgotten; if kept, it would end
  // "wave" early. "wave" works as a trigger because it is the name of a state.
  animator.SetTrigger("Calm");
  animator.SetTrigger("wave");
  Tick(29);
  EXPECT_EQ(animator.CurrentState(), "wave");
  // At 0.5 s "wave" gives way to "idle", and as the flag is still set, "walk" follows within the
  // same tick.
  Tick();
  EXPECT_EQ(animator.CurrentState(), "walk");
  EXPECT_EQ(notes, "w");
  animator.SetFlag("IsWalking", false);
  Tick(6);
  EXPECT_EQ(X(), 10);

  // Play skips the fade, and the transition on "Calm" has a fade of 0, so both show their pose
  // without a tick.
  animator.Play("wave");
  EXPECT_EQ(X(), 0);
  animator.SetTrigger("Calm");
  EXPECT_EQ(X(), 10);
  EXPECT_EQ(animator.LengthOf("wave"), 0.5f);
  EXPECT_EQ(animator.LengthOf("Calm"), std::nullopt);
}

TEST_F(ClipsTest, DisabledAnimatorStartsAfreshUnlessItKeepsItsState) {
  for (const bool keeps : {false, true}) {
    StateAnimator& animator = Load<StateAnimator>(kGraph);
    animator.keepsState = keeps;
    notes.clear();
    animator.SetTrigger("wave");
    Tick(10);
    actor->SetActive(false);
    // These ticks must not count for a kept state: "wave" lasts 30 ticks and would be over. It
    // resumes at tick 10 and reaches its event at 0.25 s, tick 15, with the five ticks below.
    Tick(60);
    actor->SetActive(true);
    Tick(5);
    EXPECT_EQ(animator.CurrentState(), keeps ? "wave" : "idle");
    EXPECT_EQ(notes, keeps ? "w" : "");
    EXPECT_EQ(X(), keeps ? 0 : 10);
  }
}

TEST_F(ClipsTest, FigureKeepsItsSkinUnderItsClipsAndTurnsRound) {
  CutoutFigure& figure = Load<CutoutFigure>(R"("skin": "tree",
    "skins": {"tree": {"tracks": {"Arm:sprite": "sample/tree", "Arm:flipX": true}},
              "lamp": {"tracks": {"Arm:sprite": "sample/lamp"}}},
    "clips": {"blink": {"length": 1, "tracks": {"Arm:sprite": "sample/grass", "Arm:x+": [[0, 0], [0.1, 2]]}}})");
  EXPECT_EQ(Arm().sprite.Name(), "sample/tree");
  figure.Play("blink");
  // The skin changes under a playing clip, so the sprite of "blink" stays on top until Stop
  // uncovers "lamp". The flipX of "tree" must go with that skin, as "lamp" does not set it.
  figure.SetSkin("lamp");
  figure.SetFlipped(true);
  Tick(10);
  // The arm stands at 10 + 2 = 12, and the flip mirrors it to -12.
  EXPECT_EQ(figure.FindBone("Arm")->Position(), Vec3(-12, 20, 0));
  EXPECT_EQ(Arm().sprite.Name(), "sample/grass");
  figure.Stop();
  EXPECT_EQ(Arm().sprite.Name(), "sample/lamp");
  EXPECT_FALSE(Arm().flipX);
  EXPECT_THROW(figure.SetSkin("none"), MissingError);
}

}  // namespace
}  // namespace ember
