#include "debug/town/debug_panel_meta.h"

#include "debug/town/debug_panel_button.h"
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
  Node* _root = nullptr;
};

TEST_F(DebugOverlay, PagesTheNetworkLogOnlyWhileItsViewShowsOrAPageIsAskedFor) {
  DebugPanelMeta& panel = Show();
  ServerLog::SetMessage(std::string(120'000 - kEntryFrame, 'x'));
  Tick(2);
  EXPECT_EQ(Counter(), "0/0") << "the view is hidden";

  Press("Network Log");
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(PageLength(), 50'000u);

  panel.DebugPageScroll(5);
  Tick(1);
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(PageLength(), 20'000u);
  panel.DebugPageScroll(-1);
  panel.DebugPageScroll(-9);
  Tick(1);
  EXPECT_EQ(Counter(), "1/3");

  // Hidden again, the view lets new text wait, until a page is asked for.
  Press("Network Log");
  ServerLog::SetMessage(std::string(50'000, 'y'));
  Tick(2);
  EXPECT_EQ(Counter(), "1/3");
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
  EXPECT_EQ(fps.TextState->text, "Turn Off");
  Press("FPS View");
  EXPECT_FALSE(fps.IsShow());
  EXPECT_FALSE(line.IsActiveSelf());
  EXPECT_EQ(fps.TextState->text, "Turn On");
}

TEST_F(DebugOverlay, ALayerToggleHidesTheNamedObjectOfItsSceneAndNothingWhereTheSceneIsMissing) {
  Show();
  Scene& city = LoadSceneText(R"({"nodes": [{"name": "CityMaster", "children": [{"name": "Iso", "children": [
      {"name": "Houses"}, {"name": "Trees"}]}]}]})",
                              LoadMode::Additive);
  ASSERT_TRUE(Scenes().Find(city.Name()));
  DebugPanelMeta::ObjectTurnOnScene(city.Name(), "Houses", false);
  EXPECT_FALSE(city.Find("CityMaster/Iso/Houses")->IsActiveSelf());
  EXPECT_TRUE(city.Find("CityMaster/Iso/Trees")->IsActiveSelf());
  DebugPanelMeta::ObjectTurnOnScene("ruins", "Houses", true);
  EXPECT_FALSE(city.Find("CityMaster/Iso/Houses")->IsActiveSelf());
  DebugPanelMeta::ObjectTurnOnScene(city.Name(), "Houses", true);
  EXPECT_TRUE(city.Find("CityMaster/Iso/Houses")->IsActiveSelf());
}

}  // namespace
}  // namespace ember
