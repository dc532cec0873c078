/*
 * Follows the game from its launch to the menu, the town and the puzzle, and checks what is
 * loaded, awake or stored on the way. Launch only begins a start, so the tests that use it accept
 * the terms and press Play themselves, while EnterTown goes all the way in one call. Behind the
 * menu the town's scene is already loaded, but its master node stays inactive until Play.
 * SceneSwitch adds a small puzzle scene and records the name of each load that is announced.
 */
#include <gmock/gmock.h>

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "app/world/world_loop.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/localization.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_manager.h"
#include "foundation/content/content_paths.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "support/game/town_test.h"
#include "ui/popups/message_box_popup.h"
#include "ui/root/game_ui_view.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class StartUp : public TownTest {};

TEST_F(StartUp, TheTownWaitsForTheTermsAndThenSleepsBehindTheMenu) {
  Launch();
  AwaitNode("Terms");
  // Five seconds without an answer show that the town is held back by the terms and is not merely
  // slow to load.
  Wait(5);
  EXPECT_EQ(Scenes().Find("main"), nullptr);

  TapNode("Accept");
  AwaitNode("StartScreen/Play");
  EXPECT_FALSE(Scenes().Find("main")->Find("Town/MainMasterGameObject")->IsActive());

  TapNode("StartScreen/Play");
  AwaitArrival();
  EXPECT_EQ(Scenes().Active().Name(), "main");
  EXPECT_FALSE(contexts().gameUI.hasStartScreen());
  EXPECT_GT(contexts().input.tick().value, 0);
  for (const InputEntity& master : contexts().input.Group(InputMatcher::SceneMaster()).Entities()) {
    EXPECT_TRUE(master.sceneMaster().SceneMasterGameobject->IsActive());
  }
}

TEST_F(StartUp, ASecondStartKeepsTheFirstDatesTheLanguageAndTheName) {
  // One date lives in the preferences and the other in the player's data, so the comparison covers
  // both stores.
  const auto firstDates = [] {
    return std::pair(Prefs().GetString("FirstOpenDate"),
                     contexts().playerData.GetStringValue("RegistrationTimeSeconds"));
  };
  EnterTown();
  const auto dates = firstDates();
  EXPECT_NE(dates.first, "");
  EXPECT_NE(dates.second, "");
  // Language and name are written straight to storage, past the running game, so what is seen
  // after the restart must have been read from there.
  Prefs().SetInt("Language", 1);
  FileManager::WriteTextToFile(Paths::PlayerNameFilePath(), "Анна");

  // An hour passes between the two starts, so a date written anew would differ from the first.
  platform.clocks.Advance(3600);
  Restart();
  EnterTown();
  EXPECT_EQ(firstDates(), dates);
  EXPECT_EQ(Service<Localization>().Language().code, "ru");
  EXPECT_EQ(contexts().playerData.playerName().value, "Анна");
}

TEST_F(StartUp, ADeveloperIsServedFromTheDevelopmentFolders) {
  Prefs().SetInt("dev_content", 1);
  Launch();
  AwaitNode("Terms");
  EXPECT_THAT(ContentPaths::GetPathToConfig(), HasSubstr("/content-dev-1/"));
}

TEST_F(StartUp, ARequiredUpdateShowsItsBoxAndNeverTheTown) {
  // The answer has to be in place before Launch, so that the game finds 9.0.0 as the required
  // version when it asks.
  platform.http.Answer(ContentPaths::GetSettingCDN() + "version.api",
                       {.status = 200, .body = R"({"version_in_store": "9.0.0", "required_version": "9.0.0"})"});
  Launch();
  TapNode("Accept");
  ASSERT_TRUE(WaitFor(MessageBoxPopup::IsActive));
  Wait(10);
  EXPECT_TRUE(MessageBoxPopup::IsActive());
  EXPECT_EQ(Scenes().Find("main"), nullptr);
  EXPECT_FALSE(contexts().shared.hasLoading());
}

TEST_F(StartUp, ATownThatLoadsItsOwnAreasWakesThemAndItsLoop) {
  EnterTown();
  // Loads the town directly, without the menu, and then wakes its master node and AutoLoadScenes
  // by hand. The loop and the scene masters must come up from that alone.
  Scenes().Load("Main");
  Tick();
  Scenes().Find("main")->Find("Town/MainMasterGameObject")->SetActive(true);
  Scenes().FindFirst<AutoLoadScenes>(Among::All)->SetEnabled(true);
  Wait(1);
  EXPECT_TRUE(Scenes().FindFirst<WorldLoop>()->IsInit());
  for (const InputEntity& entity : contexts().input.Group(InputMatcher::SceneMaster()).Entities())
    EXPECT_TRUE(entity.sceneMaster().SceneMasterGameobject->IsActive())
        << entity.sceneMaster().SceneMasterGameobject->Path();
}

TEST_F(StartUp, ATownThatNeverWokeCanBeUnloaded) {
  Launch();
  TapNode("Accept");
  AwaitNode("StartScreen/Play");
  // Leaves for the start scene while the town is loaded but has never been awake. No listener may
  // stay behind on the world loop event, and the lives must still exist, before the town is
  // entered properly.
  Scenes().Load("start");
  Tick(2);
  EXPECT_FALSE(contexts().enabledWorldLoopEvent.HasListeners());
  EXPECT_TRUE(contexts().playerData.hasLives());

  TapNode("StartScreen/Play");
  AwaitArrival();
  EXPECT_TRUE(Scenes().FindFirst<WorldLoop>()->IsInit());
}

TEST_F(StartUp, BeginningAgainFromTheTownReachesItWithOneMusicPlayer) {
  EnterTown();
  Scenes().Load("start");
  TapNode("StartScreen/Play");
  AwaitArrival();
  TapNode("Top/Settings");
  AwaitNode("SettingWindow");
  // Among::All also counts inactive objects, so a second player that was merely switched off would
  // be noticed.
  EXPECT_EQ(Scenes().FindAll<MusicPlayer>(Among::All).size(), 1U);
}

class SceneSwitch : public TownTest {
 protected:
  SceneSwitch() {
    AddResource("scenes/Match3.json", R"({"nodes": [{"name": "Board"}]})");
    EnterTown();
    Loading::OnLoadSceneAction->Add(&_listening, [this](const std::string& name) { loaded.push_back(name); });
  }

  static Loading& Switcher() { return *contexts().shared.loading().value; }

  /// As the puzzle does once its board exists.
  void ArriveInPuzzle() {
    // The puzzle scene here is a single node that cannot report its own arrival, so the test marks
    // it and hides the loading screen itself. Without this the screen stays up, as the first test
    // below sees after three seconds.
    Wait(1);
    Loading::MarkArrived(contexts());
    Switcher().GetLoadingScreen().DoHide(0.1f);
    AwaitArrival();
  }

  std::vector<std::string> loaded;

 private:
  // Declared after loaded, so it is destroyed before the vector that the listener writes to.
  Lifetime _listening;
};

TEST_F(SceneSwitch, TheTownSleepsBehindThePuzzleAndASecondRequestIsDropped) {
  Switcher().Load("Match3", false);
  // Asked for while the first switch is under way, so it is dropped and Match3 stays the only name
  // announced.
  Switcher().Load("Start", false);
  Wait(3);
  EXPECT_THAT(loaded, ElementsAre("Match3"));
  EXPECT_NE(Scenes().FindNode("LoadingScreen"), nullptr);
  // The town's scene is still loaded; FindNode passes over its sleeping node, so null means asleep
  // here.
  EXPECT_EQ(Scenes().FindNode("MainMasterGameObject"), nullptr);
  ArriveInPuzzle();

  const Ref<Node> firstBoard = AwaitNode("Board");
  // Loading the puzzle again replaces its scene, so the reference to the first board turns empty.
  Switcher().Load("Match3", true);
  ArriveInPuzzle();
  EXPECT_FALSE(firstBoard);

  Switcher().Unload("Match3");
  AwaitArrival();
  EXPECT_EQ(Scenes().Find("Match3"), nullptr);
  EXPECT_NE(Scenes().FindNode("MainMasterGameObject"), nullptr);
}

TEST_F(SceneSwitch, TheSleepingTownLeavesRequestsToThePuzzlesLoop) {
  Switcher().Load("Match3", false);
  ArriveInPuzzle();
  // The town's systems would use up a click and a close. Both still being set after a tick shows
  // that the town left them for the puzzle's loop.
  GameUIEntity& button = contexts().gameUI.CreateEntity();
  button.SetClick(true);
  button.SetClose(true);
  Tick();
  EXPECT_TRUE(button.isClick() && button.isClose());
}

TEST_F(SceneSwitch, ADisplayThatFellAsleepOnItsWayInIsBackInPlace) {
  const Node& top = AwaitNode("Hud/Top");
  const Vec2 place = top.AnchoredPosition();
  GameUIView& display = *contexts().gameUI.gameUIView().value;
  display.Play(false, true, false);
  Switcher().Load("Match3", false);
  Wait(0.3);
  // Called 0.3 seconds into the switch, so the display is still moving when the town falls asleep.
  // The last check compares it with the place noted before the first Play.
  display.Play(true, false, false);
  ArriveInPuzzle();
  Switcher().Unload("Match3");
  AwaitArrival();
  EXPECT_EQ(top.AnchoredPosition(), place);
}

TEST_F(SceneSwitch, AWaitingPuzzleStartsOnceWhenTheScreenHasGone) {
  Switcher().Load("Match3", false);
  ArriveInPuzzle();
  Switcher().Unload("Match3");
  // Set while the way back to the town is still running. The puzzle then loads with no further
  // call to Load, and exactly once, so Match3 appears twice in all.
  Switcher().GetLoadingScreen().WaitForMatch = true;
  Wait(3);
  ArriveInPuzzle();
  EXPECT_THAT(loaded, ElementsAre("Match3", "Match3"));
}

TEST_F(StartUp, MastersWithoutTheMainOneAreReportedAndTheTownStillStarts) {
  Launch();
  TapNode("Accept");
  AwaitNode("StartScreen/Play");
  // With the name changed, the lookup of the main master fails. One error that names it is
  // expected, and the renamed node must be awake all the same.
  Scenes().Find("main")->Find("Town/MainMasterGameObject")->name = "Misnamed";
  TapNode("StartScreen/Play");
  AwaitArrival();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("MainMasterGameObject")));
  EXPECT_NE(Scenes().FindNode("Misnamed"), nullptr);
}

}  // namespace

}  // namespace ember
