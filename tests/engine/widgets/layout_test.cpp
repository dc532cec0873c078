/*
 * Checks rows, columns and grids by the rectangles they give their children and, where they fit
 * their content, themselves. Cases change a size, the order, a text or the set of children, and
 * then expect one tick to settle everything, however deeply the layouts are nested. Because
 * rectangles are taken from the middle of the screen, a centred container of width 200 runs from
 * -100 to 100.
 */
#include "canvas_fixture.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/layout/layout_group.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

class Layouts : public CanvasFixture {
 protected:
  /// From the middle of the screen.
  Rect RectOf(std::string_view path) const {
    const Rect rect = ScreenRectOf(At(path));
    return {rect.min - kMiddle, rect.max - kMiddle};
  }
};

TEST_F(Layouts, ARowFollowsItsChildrenWithinTheTick) {
  Show(R"({"name": "Row", "behaviours": {"RowLayout": {"spacing": 10, "padding": {"left": 20}}, "FitToContent": {}},
           "children": [{"name": "A", "size": [100, 40], "pivot": [0, 0]},
                        {"name": "B", "size": [1, 60], "behaviours": {"LayoutItem": {"preferredWidth": 70}}},
                        {"name": "Deco", "size": [8, 8], "behaviours": {"LayoutItem": {"ignoresLayout": true}}}]})");
  // Padding 20, "A" 100, spacing 10 and the preferred 70 of "B" make 200; the size of 1 that "B"
  // has does not count. The taller child sets the height of 60.
  EXPECT_THAT(RectOf("Row"), IsRect(-100, -30, 100, 30));
  EXPECT_THAT(RectOf("Row/A"), IsRect(-80, -20, 20, 20));
  // Left out of the row, it keeps its own size and place and adds nothing to the width.
  EXPECT_THAT(RectOf("Row/Deco"), IsRect(-4, -4, 4, 4));

  The<LayoutItem>("Row/B").preferredWidth = 270;
  Tick();
  EXPECT_THAT(RectOf("Row/B"), IsRect(-70, -30, 200, 30));
  // "B" now takes -180 to 90, and "A" follows after the spacing.
  At("Row/B").SetSiblingIndex(0);
  Tick();
  EXPECT_THAT(RectOf("Row/A"), IsRect(100, -20, 200, 20));
  At("Row/B").Destroy();
  Tick();
  EXPECT_THAT(RectOf("Row"), IsRect(-60, -20, 60, 20));
  At("Row/A").SetActive(false);
  // Arranges at once, without a tick. With no child left, only the padding of 20 remains, and no
  // height.
  RebuildLayout(At("Row"));
  EXPECT_THAT(RectOf("Row"), IsRect(-10, 0, 10, 0));
}

TEST_F(Layouts, ControlledChildrenShareTheRoom) {
  Show(R"({"name": "Row", "behaviours": {"RowLayout": {"controlsWidth": true}}, "children": [
            {"name": "A", "behaviours": {"LayoutItem": {"minWidth": 50, "preferredWidth": 100}}},
            {"name": "B", "behaviours": {"LayoutItem": {"minWidth": 50, "preferredWidth": 200, "flexibleWidth": 1}}}]})");
  // At 500, "A" gets its preferred 100 and the flexible "B" the rest. At 200, the 100 beyond the
  // minimums is half of the 200 wished for, so each gets half its wish: 50 + 25 and 50 + 75. At
  // 60, both keep their minimum and stick out.
  for (const Vec3& widths : {Vec3(500, 100, 400), Vec3(200, 75, 125), Vec3(60, 50, 50)}) {
    At("Row").SetSize({widths[0], 10});
    Tick();
    EXPECT_FLOAT_EQ(At("Row/A").Size().x, widths[1]);
    EXPECT_FLOAT_EQ(At("Row/B").Size().x, widths[2]);
  }
}

TEST_F(Layouts, AGridWrapsAndAlignsItsLastRow) {
  Show(R"({"name": "Grid", "size": [210, 0], "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
           "behaviours": {"GridLayout": {"cellSize": [100, 50], "spacing": [10, 20]},
                          "FitToContent": {"fitsWidth": false}}})");
  // Two cells and a gap fill the width of 210 exactly, so "C" wraps and is centred alone in its
  // row. The height becomes 50 + 20 + 50 = 120.
  EXPECT_THAT(RectOf("Grid/B"), IsRect(5, 10, 105, 60));
  EXPECT_THAT(RectOf("Grid/C"), IsRect(-50, -60, 50, -10));
}

TEST_F(Layouts, NestedLayoutsGrowAroundATranslatedText) {
  AddResource("text/bubble.json", R"({"Bubble/Hi": {"en": "Hi", "ru": "Привет, дорогой сосед"}})");
  Show(R"({"name": "Chat", "behaviours": {"ColumnLayout": {}, "FitToContent": {}}, "children": [
            {"name": "Bubble", "behaviours": {"ColumnLayout": {"controlsWidth": true, "controlsHeight": true},
                                              "FitToContent": {"maxSize": [250, 0]}},
             "children": [{"name": "Text", "behaviours": {"LocalizedText": {"key": "Bubble/Hi"}, "UiText": {}}}]}]})");
  auto& label = The<UiText>("Chat/Bubble/Text");
  const Vec2 oneLine = At("Chat").Size();
  EXPECT_FLOAT_EQ(oneLine.x, label.PreferredWidth());

  // The longer text meets the maximum width of 250 and wraps into three lines. Text, bubble and
  // chat must all grow within the one tick; a maximum of 0 leaves the height free.
  Service<Localization>().SetLanguage(1);
  Tick();
  EXPECT_EQ(label.Layout().lineCount, 3);
  EXPECT_FALSE(label.Overflows());
  EXPECT_THAT(RectOf("Chat"), IsRect(-125, -1.5f * oneLine.y, 125, 1.5f * oneLine.y));

  // While it is off, a change of language must not overwrite the label's own text; switched on
  // again, it writes the current translation at once.
  The<LocalizedText>("Chat/Bubble/Text").SetEnabled(false);
  label.text = "Own";
  Service<Localization>().SetLanguage(0);
  EXPECT_EQ(label.text, "Own");
  The<LocalizedText>("Chat/Bubble/Text").SetEnabled(true);
  EXPECT_EQ(label.text, "Hi");
}

TEST_F(Layouts, NothingIsArrangedWhileNothingChanges) {
  Show(R"({"name": "Row", "behaviours": {"RowLayout": {}, "FitToContent": {}},
           "children": [{"name": "A", "size": [100, 40], "behaviours": {"UiText": {"text": "5"}}}]})");
  // If the row were arranged again, it would put "A" back in its place. Neither moving a child nor
  // scaling the row is a reason to do so, and (7, 7) survives three ticks.
  At("Row/A").SetAnchoredPosition({7, 7});
  At("Row").SetLocalScale(0.5f);
  Tick(3);
  EXPECT_EQ(At("Row/A").AnchoredPosition(), Vec2(7, 7));
}

}  // namespace
}  // namespace ember
