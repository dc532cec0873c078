/*
 * Loads the debug panel, presses its toggles as a user would and checks the log pages, the layers
 * of the loaded scenes and the frame rate line. The fixture's Show loads and opens the panel and
 * keeps its root node, which Press, Counter and PageLength then use, so Show has to run first in a
 * test. After a press or a page request the tests tick before they read, as the panel's texts may
 * follow on an update.
 */
#include "debug/town/debug_panel_meta.h"

#include "debug/town/debug_panel_button.h"
#include "engine/engine.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/ui_text.h"
#include "protocol/server_log.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// What an entry of the network log adds to the text besides itself: its date line and two line feeds.
constexpr std::size_t kEntryFrame = 21;

class DebugOverlay : public GameTest {
 public:
  DebugPanelMeta& Show() {
    Scene& scene = LoadSceneText(R"({"nodes": [{"extends": "debug/debug_panel_meta", "active": true}]})");
    Tick(2);
    // Kept for the other methods of the fixture, which dereference it without a check.
    _root = scene.Find("DebugPanelMeta");
    DebugPanelMeta& panel = _root->Require<DebugPanelMeta>();
    panel.OpenAction();
    return panel;
  }
  void Press(std::string_view toggle) {
    _root->At("Content/Toggles/" + std::string(toggle)).Require<UiButton>().Click();
    Tick(1);
  }
  std::string Counter() const { return _root->At("Content/LogPanel/Pages").Require<UiText>().text; }
  std::size_t PageLength() const { return _root->At("Content/LogPanel/Log").Require<UiTextInput>().text.size(); }

 private:
  // Null until Show has run.
  Node* _root = nullptr;
};

TEST_F(DebugOverlay, PagesTheNetworkLogOnlyWhileItsViewShowsOrAPageIsAskedFor) {
  DebugPanelMeta& panel = Show();
  // The frame of 21 is taken off so that the whole entry comes to 120,000 characters, which makes
  // three pages: 50,000, 50,000 and 20,000.
  ServerLog::SetMessage(std::string(120'000 - kEntryFrame, 'x'));
  Tick(2);
  EXPECT_EQ(Counter(), "0/0") << "the view is hidden";

  Press("Network Log");
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(PageLength(), 50'000u);

  // Five pages on from the first would be the sixth; the panel stops at the last, the third.
  panel.DebugPageScroll(5);
  Tick(1);
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(PageLength(), 20'000u);
  panel.DebugPageScroll(-1);
  // The two steps add up before the tick: from page 3 to 2, then nine further back, which stops at
  // page 1.
  panel.DebugPageScroll(-9);
  Tick(1);
  EXPECT_EQ(Counter(), "1/3");

  // Hidden again, the view lets new text wait, until a page is asked for.
  Press("Network Log");
  // With its frame this entry adds 50,021 characters. The log then holds 170,021, which takes a
  // fourth page once it is cut again.
  ServerLog::SetMessage(std::string(50'000, 'y'));
  Tick(2);
  EXPECT_EQ(Counter(), "1/3");
  // A step of zero stays on the page but still counts as asking for one, so the waiting text is
  // taken in.
  panel.DebugPageScroll(0);
  Tick(1);
  EXPECT_EQ(Counter(), "1/4");
}

TEST_F(DebugOverlay, ATogglePressedTwiceShowsWhatItHid) {
  Show();
  const DebugPanelButton& fps = Scenes().FindNode("Content/Toggles/FPS View")->Require<DebugPanelButton>();
  const Node& line = Scenes().FindFirst<DebugPanelMeta>()->FPS->GetNode();
  Press("FPS View");
  EXPECT_TRUE(fps.IsShow());
  EXPECT_TRUE(line.IsActiveSelf());
  // The label names what the next press will do, not the present state.
  EXPECT_EQ(fps.TextState->text, "Turn Off");
  Press("FPS View");
  EXPECT_FALSE(fps.IsShow());
  EXPECT_FALSE(line.IsActiveSelf());
  EXPECT_EQ(fps.TextState->text, "Turn On");
}

TEST_F(DebugOverlay, ALayerToggleHidesTheNamedObjectOfItsSceneAndNothingWhereTheSceneIsMissing) {
  Show();
  // Additive, so that the panel's own scene stays loaded beside the city.
  Scene& city = LoadSceneText(R"({"nodes": [{"name": "CityMaster", "children": [{"name": "Iso", "children": [
      {"name": "Houses"}, {"name": "Trees"}]}]}]})",
                              LoadMode::Additive);
  ASSERT_TRUE(Scenes().Find(city.Name()));
  DebugPanelMeta::ObjectTurnOnScene(city.Name(), "Houses", false);
  EXPECT_FALSE(city.Find("CityMaster/Iso/Houses")->IsActiveSelf());
  EXPECT_TRUE(city.Find("CityMaster/Iso/Trees")->IsActiveSelf());
  // No scene called "ruins" is loaded. The call asks to show the houses while those of the city
  // are hidden, so a fallback to another scene would be noticed.
  DebugPanelMeta::ObjectTurnOnScene("ruins", "Houses", true);
  EXPECT_FALSE(city.Find("CityMaster/Iso/Houses")->IsActiveSelf());
  DebugPanelMeta::ObjectTurnOnScene(city.Name(), "Houses", true);
  EXPECT_TRUE(city.Find("CityMaster/Iso/Houses")->IsActiveSelf());
}

TEST_F(DebugOverlay, TogglesHideTheLayersOfTheShippedAreasAndTheTownsWorldAlone) {
  Show();
  Scene& city = LoadScene("city", LoadMode::Additive);
  Scene& land = LoadScene("land", LoadMode::Additive);
  Scene& town = LoadScene("main", LoadMode::Additive);
  struct Case {
    std::string_view toggle;
    Scene& scene;
    std::string_view hidden;
  };
  const Case cases[] = {
      {"City Benches Off", city, "CityMaster/Iso/Benches"},
      {"City Trees Off", city, "CityMaster/Iso/Trees"},
      {"Land Trees Off", land, "LandMaster/Iso/Trees"},
      {"Land allea_city Off", land, "LandMaster/Iso/allea_city"},
      {"City Iso Off", city, "CityMaster/Iso"},
      {"Main Iso Off", town, "Town/Iso"},
  };
  // Each toggle is pressed twice, which restores its layer before the next case. "City Iso Off"
  // therefore starts with the trees and benches below it shown again.
  for (const Case& each : cases) {
    // Looked up before the press; the check reads the node's own flag, not that of its parents.
    Node& hidden = *each.scene.Find(each.hidden);
    Press(each.toggle);
    EXPECT_FALSE(hidden.IsActiveSelf()) << each.toggle;
    Press(each.toggle);
    EXPECT_TRUE(hidden.IsActiveSelf()) << each.toggle;
  }
  // The town's camera, interface and loop are no part of its world: they stay while it is hidden.
  Press("Main Iso Off");
  // "Town" is the parent of the hidden "Town/Iso", so hiding the whole town instead of its world
  // would fail here.
  for (const std::string_view kept :
       {"Town", "Town/MainMasterGameObject/Camera", "Town/MainMasterGameObject/UI", "Loop"}) {
    EXPECT_TRUE(town.Find(kept)->IsActiveSelf()) << kept;
  }
}

TEST_F(DebugOverlay, TheSynchronisationToggleLeavesTheFrameRateToThePlatformWhilePressed) {
  Show();
  Press("VSync");
  EXPECT_EQ(Engine::Current().TargetFrameRate(), Engine::kPlatformFrameRate);
  Press("VSync");
  // The second press brings back the fixed rate of 60.
  EXPECT_EQ(Engine::Current().TargetFrameRate(), 60);
}

TEST_F(DebugOverlay, TheFrameRateLineIsWrittenAgainOnlyWhenAFigureChanges) {
  DebugPanelMeta& panel = Show();
  Press("FPS View");
  Wait(1);
  UiText& line = *panel.FPS;
  EXPECT_THAT(line.text, testing::MatchesRegex(R"(FPS: [0-9]+\.[0-9] Resolution: [0-9]+x[0-9]+ Screen Safe: \(.*\))"));
  // With the rate held, a line written over by hand stays while the figures stand, and is made again once one moves.
  panel.updateRateSeconds = 0.001f;
  // A marker that the panel would never write: as long as it stands, the line has not been written
  // again.
  line.text = "stale";
  Tick(3);
  EXPECT_EQ(line.text, "stale");
  // Moves one figure by hand, so the rewrite does not depend on the real frame rate changing.
  panel.fps += 1;
  Tick(1);
  EXPECT_NE(line.text, "stale");
}

}  // namespace
}  // namespace ember
