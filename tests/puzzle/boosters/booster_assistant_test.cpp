/*
 * Checks how BoosterAssistant runs, cancels and replaces boosters, using two made for the test:
 * one waits for a target, the other acts by itself. The fixture registers both types, gives each a
 * template and a button in a small scene, and counts the events raised. A test starts a booster
 * through its button, advances frames with Tick and then reads the counters and the state of the
 * assistant. Run makes a new booster object for each use, so what a booster did is counted in
 * static fields.
 */
#include "puzzle/boosters/booster_assistant.h"

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/boosters/a_multiple_use_booster.h"
#include "puzzle/boosters/a_single_use_booster.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "support/game/game_test.h"

namespace ember {

/// Waits until it is told to act or is cancelled, and reports its target as confirmed either way.
class WaitingTestBooster final : public AMultipleUseBooster {
 public:
  static inline int acted = 0;
  // The test sets this to stand for the player choosing a target.
  bool go = false;

  Routine Logic() override {
    co_await WaitUntil([this] { return go || IsCanceled(); });
    // Confirming comes before the check for a cancel, so that both ways out raise the event.
    BoosterAssistant().BoosterConfirmed(Id());
    if (!IsCanceled()) {
      BoosterAssistant().BoosterMode = PlayingMode::Gravity;
      ++acted;
      // Holding on for one more frame lets the test see the mode set above before the run ends and
      // it is cleared.
      co_await NextFrame{};
    }
    EndUse(IsCanceled());
  }
};

class InstantTestBooster final : public ASingleUseBooster {
 public:
  static inline int acted = 0;

  Routine Logic() override {
    // Without this pause the booster would be over before Start returns, and no test could try to
    // cancel it.
    co_await NextFrame{};
    ++acted;
    EndUse(false);
  }
};

namespace {

class BoosterRunner : public GameTest {
 public:
  BoosterRunner() {
    // The types have to be known before the scene loads, because the templates name them as
    // behaviours.
    Service<TypeRegistry>().Add<WaitingTestBooster, InstantTestBooster>();
    for (const char* name : {"WaitingTestBooster", "InstantTestBooster"}) {
      AddResource(std::string("templates/test_boosters/") + name + ".json",
                  std::string(R"({"name": ")") + name + R"(", "behaviours": {")" + name + R"(": {}}})");
    }
    LoadSceneText(R"({"nodes": [
        {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {}, "RuntimeDataGrabber": {}}},
        {"name": "Puzzle", "behaviours": {"RunTimeData": {}, "Project": {}, "FieldAssistant": {},
          "BoosterAssistant": {},
          "Content": {"AllItems": [{"item": "test_boosters/WaitingTestBooster"},
                                   {"item": "test_boosters/InstantTestBooster"}]}}},
        {"name": "Waiting", "behaviours": {"BoosterButton": {"Prefab": "test_boosters/WaitingTestBooster"}}},
        {"name": "Instant", "behaviours": {"BoosterButton": {"Prefab": "test_boosters/InstantTestBooster"}}}]})");
    Tick();
    // Static counters keep their values from one test to the next, so each test starts them from
    // zero.
    WaitingTestBooster::acted = 0;
    InstantTestBooster::acted = 0;
    // The events are static while the callbacks capture this fixture, so the subscriptions are
    // tied to _listening, a member of it.
    Project::OnBoosterActivated->Add(&_listening, [this] { ++activated; });
    Project::OnBoosterCanceled->Add(&_listening, [this] { ++canceled; });
    BoosterAssistant::OnBoosterConfirmedEvent->Add(&_listening, [this] { ++confirmed; });
  }

  static BoosterAssistant& Runner() { return *RunTimeData::SharedInstance()->BoosterAssistant; }
  static Ref<BoosterButton> Button(const char* name) { return &FindNode(name)->Require<BoosterButton>(); }
  static Node* FindNode(std::string_view name) { return Scenes().FindNode(name); }

  /// Starts the button's booster on a host of its own, as the level rule does.
  RoutineHandle Start(const char* button) { return Host().StartRoutine(Runner().Run(Button(button))); }
  // Both boosters are hosted by the Waiting button, whichever button they were started from.
  Behaviour& Host() { return FindNode("Waiting")->Require<BoosterButton>(); }

  // Null when nothing runs, and also when the current booster is of another type.
  WaitingTestBooster* Waiting() { return dynamic_cast<WaitingTestBooster*>(Runner().CurrentLogic()); }

  Lifetime _listening;
  int activated = 0;
  int canceled = 0;
  int confirmed = 0;
};

TEST_F(BoosterRunner, RunsAFreshBoosterToItsEndAndForgetsIt) {
  const RoutineHandle run = Start("Waiting");
  // The booster exists as soon as Start returns, before any frame has passed.
  ASSERT_NE(Waiting(), nullptr);
  EXPECT_EQ(activated, 1);
  WaitingTestBooster* first = Waiting();
  first->go = true;
  // In this one frame the booster sees the flag, confirms, sets its mode and then pauses.
  Tick();
  EXPECT_EQ(Runner().BoosterMode, PlayingMode::Gravity) << "the booster's own mode while it acts";
  Tick(3);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(WaitingTestBooster::acted, 1);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(Runner().LastBoosterWasCanceled);
  EXPECT_FALSE(Runner().BoosterMode.has_value());
  EXPECT_EQ(Runner().CurrentLogic(), nullptr);

  Start("Waiting");
  EXPECT_NE(Waiting(), first) << "each use makes its own object";
}

TEST_F(BoosterRunner, ACancelStopsOnlyAWaitingBooster) {
  // A cancel with no booster running must not raise the event.
  Runner().Cancel();
  EXPECT_EQ(canceled, 0) << "nothing runs";

  const RoutineHandle waiting = Start("Waiting");
  Tick();
  Runner().Cancel();
  Tick(3);
  EXPECT_FALSE(waiting.IsRunning());
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(confirmed, 1) << "a cancel confirms too, so the panel hides";
  EXPECT_EQ(WaitingTestBooster::acted, 0);
  EXPECT_TRUE(Runner().LastBoosterWasCanceled);

  // The cancel event is raised for this booster as well, bringing the count to 2, yet it acts to
  // its end. The flag left true by the cancelled run before must go back to false.
  const RoutineHandle instant = Start("Instant");
  Runner().Cancel();
  Tick(3);
  EXPECT_FALSE(instant.IsRunning());
  EXPECT_EQ(canceled, 2);
  EXPECT_EQ(InstantTestBooster::acted, 1) << "a booster without a target cannot be cancelled";
  EXPECT_FALSE(Runner().LastBoosterWasCanceled);
}

TEST_F(BoosterRunner, ANewRunStopsTheBoosterThatStillRuns) {
  const RoutineHandle first = Start("Waiting");
  // The first booster is still waiting for its target here. Its routine ends without acting, and
  // only the new one does its work.
  Start("Instant");
  Tick(3);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(WaitingTestBooster::acted, 0);
  EXPECT_EQ(InstantTestBooster::acted, 1);
}

TEST_F(BoosterRunner, AConfirmedTargetUsesUpALentBooster) {
  auto inventory = std::make_shared<BoosterData>();
  inventory->GrantTemporaryBooster("WaitingTestBooster", 1);
  // The inventory goes in before the start, and the test keeps its own pointer to read it
  // afterwards.
  contexts().playerData.ReplaceBoosterData(inventory);
  Start("Waiting");
  // The booster acts here rather than being cancelled, since a cancel would raise the confirmation
  // as well.
  Waiting()->go = true;
  Tick(3);
  EXPECT_EQ(inventory->TemporaryBooster, nullptr);
}

}  // namespace
}  // namespace ember
