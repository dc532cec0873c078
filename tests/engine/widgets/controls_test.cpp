/*
 * Drives the controls as a player would, with finger and key events on small scenes written as
 * JSON, and reads the outcome back from nodes, click counts and labels. The screen has the
 * layout's own size, 1920 by 1080, so distances in a scene and distances of a finger are the same
 * numbers. Click handlers hang on the button of the scene shown last, so each helper that shows a
 * scene attaches its counter afterwards.
 */
#include "canvas_fixture.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_scroll_view.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

using Kind = FingerEvent::Kind;

class Controls : public CanvasFixture {
 protected:
  // Needed after every `Show`, which makes new nodes: a handler added earlier belongs to the
  // button of an earlier scene. The count starts again from 0.
  void CountClicksOf(std::string_view path) {
    clicks = 0;
    The<UiButton>(path).clicked.Add(&listening, [this] { ++clicks; });
  }

  // The button itself has no image; the finger meets its child "Face", and the press has to find
  // its way up to "Ok". A click also hides "Note" through the action in the scene data, so
  // handlers from data and from code can be checked side by side.
  void ShowButton() {
    Show(R"({"name": "Popup", "behaviours": {"CanvasGroup": {}}, "children": [
              {"name": "Ok", "behaviours": {"UiButton": {"onClick": [
                  {"target": "../Note", "action": "SetActive", "argument": false}]}},
               "children": [{"name": "Face", "size": [200, 100], "behaviours": {"UiImage": {}}}]},
              {"name": "Note"}]})");
    CountClicksOf("Popup/Ok");
  }

  /// 400 high, over content that is 1000 high with a button in the middle of the screen.
  void ShowList() {
    // The view spans heights 340 to 740. "Buy" lies 200 below the top of the rows, at 740 - 200 =
    // 540, the middle of the screen. The rows can scroll by 1000 - 400 = 600.
    Show(R"({"name": "List", "size": [400, 400], "behaviours": {"UiClip": {}, "UiScrollView": {"content": "Rows"}},
             "children": [{"name": "Rows", "anchors": [0.5, 1], "pivot": [0.5, 1], "size": [400, 1000], "children": [
               {"name": "Buy", "anchors": [0.5, 1], "position": [0, -200], "size": [100, 300],
                "behaviours": {"UiImage": {}, "UiButton": {}}}]}]})");
    CountClicksOf("List/Rows/Buy");
  }
  // 0 at the top of the list, growing as the rows move up.
  Vec2 Scrolled() const { return At("List/Rows").AnchoredPosition(); }

  int clicks = 0;
};

TEST_F(Controls, AButtonClicksOnlyForAWholeTapWhileUsable) {
  // The number is added to both coordinates, giving (1260, 840), well off the face of 200 by 100.
  const Vec2 outside = kMiddle + 300.0f;
  const auto tapWith = [&](const std::function<void()>& meanwhile) {
    Finger(Kind::Down, kMiddle);
    meanwhile();
    Finger(Kind::Up, kMiddle);
  };
  // Each case is a function, so that it looks up its nodes only after the loop has shown a fresh
  // scene. A finger may stray and come back, and a stopped game clock does not matter, but a
  // second finger, a cancelled touch or a button that turns unusable before the release costs the
  // click.
  const std::pair<std::function<void()>, int> cases[] = {
      {[&] { Tap(kMiddle); }, 1},
      {[&] { tapWith([&] { Finger(Kind::Move, outside); }); }, 1},
      {[&] { tapWith([&] { GameTime::SetScale(0); }); }, 1},
      {[&] { Drag(kMiddle, outside); }, 0},
      {[&] { Drag(outside, kMiddle); }, 0},
      {[&] { tapWith([&] { Finger(Kind::Cancel, kMiddle); }); }, 0},
      {[&] { tapWith([&] { Hold(outside, 0); }); }, 0},
      {[&] { tapWith([&] { Finger(Kind::Down, outside, 1), Finger(Kind::Up, outside, 1); }); }, 0},
      {[&] { tapWith([&] { The<UiButton>("Popup/Ok").interactable = false; }); }, 0},
      {[&] { tapWith([&] { The<CanvasGroup>("Popup").interactable = false; }); }, 0},
      {[&] { tapWith([&] { At("Popup/Ok").Destroy(), Tick(); }); }, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    // A new scene for each case, as some of them disable or destroy the button.
    ShowButton();
    test.first();
    EXPECT_EQ(clicks, test.second);
    // "Note" is a sibling of "Ok", so it can still be asked after the case that destroys the
    // button.
    EXPECT_EQ(At("Popup/Note").IsActive(), test.second == 0);
  }
}

TEST_F(Controls, AButtonGivesWayUnderAFingerAndSpringsBackEachTime) {
  ShowButton();
  const UiButton& button = The<UiButton>("Popup/Ok");
  // `Restyle` writes the button's current deformation into a fresh look; the identity matrix means
  // that it is at rest.
  const auto squashed = [&] {
    UiLook look;
    button.Restyle(look);
    return look.distortion != Mat4(1);
  };
  // The second round shows that a finished animation can start again.
  for (int press = 0; press < 2; ++press) {
    Finger(Kind::Down, kMiddle);
    Wait(0.1);
    EXPECT_TRUE(squashed()) << "press " << press;
    Finger(Kind::Up, kMiddle);
    Wait(1);
    EXPECT_FALSE(squashed()) << "press " << press;
  }
}

TEST_F(Controls, AFailingHandlerDoesNotStopTheOthers) {
  // Sits on the same node as the button and throws during the release that makes the click. The
  // click must still be counted, and the exception must end up in the error list.
  struct Faulty final : Behaviour, PressHandler {
    void OnPointerUp(const PointerEvent&) override { throw EngineError("no thanks"); }
  };
  ShowButton();
  At("Popup/Ok").Add<Faulty>();
  Tap(kMiddle);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no thanks")));
}

TEST_F(Controls, DraggingAButtonInAListScrollsInsteadOfClicking) {
  ShowList();
  // Six units are little enough to remain a tap: the click counts and the list stays where it is.
  Drag(kMiddle, kMiddle + Vec2(0, 6));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Scrolled(), Vec2(0, 0));

  // This one is a drag, so the count stays at 1 and the rows follow the finger. The 30 units
  // sideways are ignored, as `caught.x` shows.
  Drag(kMiddle, kMiddle + Vec2(30, 100), 0.1);
  const float released = Scrolled().y;
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(released, 90);
  // Let go at speed, the list runs on for more than another 100 units, until the next touch stops
  // it on the spot.
  Wait(0.2);
  const Vec2 caught = Scrolled();
  EXPECT_GT(caught.y, released + 100);
  EXPECT_EQ(caught.x, 0);
  Hold(kMiddle, 0.2);
  EXPECT_EQ(Scrolled(), caught);
}

TEST_F(Controls, AListGivesWayAtItsEndsAndComesBack) {
  ShowList();
  // Inside the list, which reaches 200 to either side, but beside the button, which reaches only
  // 50.
  const Vec2 gap = kMiddle + Vec2(150, 0);
  // The list is already at its top, so pulling down 400 moves it only part of that way, between 40
  // and 200, and it then returns to exactly 0.
  Drag(gap, gap - Vec2(0, 400));
  EXPECT_THAT(Scrolled().y, testing::AllOf(testing::Lt(-40), testing::Gt(-200)));
  Wait(1.5);
  EXPECT_EQ(Scrolled().y, 0);

  auto& view = The<UiScrollView>("List");
  // The position is a share of the 600 units that can be scrolled: 0.9 * 600 = 540.
  view.SetNormalizedPosition({0, 0.9f});
  EXPECT_FLOAT_EQ(Scrolled().y, 540);
  // A quick flick 60 units before the end; after it the list has to rest on the end itself, at
  // 600.
  Drag(gap, gap + Vec2(0, 50), 0.05);
  Wait(2);
  EXPECT_EQ(view.NormalizedPosition().y, 1);
  EXPECT_FLOAT_EQ(Scrolled().y, 600);

  // Rows 300 high fit into a view of 400, so nothing is left to scroll and the old offset of 600
  // must go within a tick.
  At("List/Rows").SetSize({400, 300});
  Tick();
  EXPECT_EQ(Scrolled().y, 0);
}

TEST_F(Controls, APinchScrollsTheListBetweenTheFingers) {
  ShowList();
  // Both fingers land on "Buy", 40 to either side of its middle, and close in from 80 apart to 20.
  // Neither moves up or down, yet the list has to scroll, and the button must not take either
  // release for a click.
  for (const auto& [kind, reach] : {std::pair(Kind::Down, 40.0f), {Kind::Move, 10.0f}, {Kind::Up, 10.0f}}) {
    platform.input.Push(FingerEvent{kind, 0, kMiddle - Vec2(reach, 0)});
    Finger(kind, kMiddle + Vec2(reach, 0), 1);
  }
  EXPECT_GT(Scrolled().y, 50);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, AToggleTurnsOverAndTellsItsNewState) {
  // The action names no argument, so it receives the toggle's new state: the first tap turns it
  // off and hides both "Tick" and "Page", the second brings both back.
  Show(R"({"name": "Tabs", "children": [
            {"name": "A", "size": [90, 90], "behaviours": {"UiImage": {}, "UiToggle": {"isOn": true, "onLook": "Tick",
              "onChange": [{"target": "../Page", "action": "SetActive"}]}},
             "children": [{"name": "Tick"}]},
            {"name": "Page"}]})");
  EXPECT_TRUE(At("Tabs/A/Tick").IsActive());
  Tap(CenterOf("Tabs/A"));
  EXPECT_FALSE(At("Tabs/A/Tick").IsActive());
  EXPECT_FALSE(At("Tabs/Page").IsActive());
  Tap(CenterOf("Tabs/A"));
  EXPECT_TRUE(At("Tabs/A/Tick").IsActive());
  EXPECT_TRUE(At("Tabs/Page").IsActive());
}

TEST_F(Controls, ASliderFollowsTheFingerOnlyWithAHandle) {
  Show(R"({"name": "Bar", "size": [400, 40],
           "behaviours": {"UiImage": {}, "UiSlider": {"maxValue": 8, "fill": "Fill", "handle": "Knob"}},
           "children": [{"name": "Fill", "anchors": "stretch"}, {"name": "Knob"}]})");
  auto& slider = The<UiSlider>("Bar");
  // The bar runs from 760 to 1160, so a tap at 1060 lies at 300 / 400 of it, and 0.75 * 8 = 6.
  Tap(kMiddle + Vec2(100, 0));
  EXPECT_EQ(slider.value, 6);
  EXPECT_EQ(CenterOf("Bar/Knob"), kMiddle + Vec2(100, 0));
  // Far past the end, and above the bar as well, the value stops at the maximum.
  Drag(kMiddle, kMiddle + 900.0f);
  EXPECT_EQ(slider.value, 8);

  // Without a handle the slider only displays: the drag leaves the value at 2, a quarter of 8, and
  // the fill covers 100 of the 400 units.
  slider.handle = nullptr;
  slider.value = 2;
  Drag(kMiddle, kMiddle + 100.0f);
  EXPECT_THAT(ScreenRectOf(At("Bar/Fill")), IsRect(760, 520, 860, 560));
}

TEST_F(Controls, AFieldTakesKeysWhileItHasFocus) {
  Show(R"({"name": "Name", "size": [400, 80], "behaviours": {"UiImage": {},
            "UiTextInput": {"label": "Text", "placeholder": "Hint", "characterLimit": 14}},
           "children": [{"name": "Text", "size": [200, 60], "behaviours": {"UiText": {"alignment": "Left"}}},
                        {"name": "Hint"}]})");
  auto& field = The<UiTextInput>("Name");
  const auto& label = The<UiText>("Name/Text");
  std::string submitted;
  field.submitted.Add(&listening, [&](const std::string& text) { submitted = text; });
  // Typed before the field has focus, so it must leave no trace.
  Type("unheard");
  EXPECT_TRUE(At("Name/Hint").IsActive());

  Tap(kMiddle);
  // The line break is dropped. The limit counts characters, not bytes: 8 for the tag and 6 for the
  // Cyrillic word make 14, so the blank and the last letter no longer fit.
  Type("<size=9>\nАнечка Ш");
  // The tag stays visible as typed instead of changing the size of the text.
  EXPECT_EQ(label.PlainText(), "<size=9>Анечка");
  // The text is wider than its label of 200, so it is shifted until its end meets the right edge.
  EXPECT_NEAR(label.Layout().endPen.x, 200, 0.01);
  // Takes away a whole letter, although it is two bytes long in UTF-8.
  Press(InputKey::Backspace);
  Press(InputKey::Enter);
  EXPECT_EQ(submitted, "<size=9>Анечк");
  EXPECT_FALSE(At("Name/Hint").IsActive());

  field.text = "A";
  // Being switched off costs the field its focus, so the "b" typed afterwards is not heard.
  At("Name").SetActive(false);
  At("Name").SetActive(true);
  Type("b");
  EXPECT_EQ(label.text, "A");
  // The short text starts at the left edge again; the shift made for the long one must not linger.
  EXPECT_EQ(label.Layout().glyphs[0].pen.x, 0);
}

TEST_F(Controls, AnEmptyFieldsCaretStandsBeforeItsHintAndThenAtTheEndOfTheText) {
  Show(R"({"name": "Name", "size": [400, 80], "behaviours": {"UiImage": {},
            "UiTextInput": {"label": "Text", "placeholder": "Hint"}},
           "children": [{"name": "Text", "size": [300, 60], "behaviours": {"UiText": {"alignment": "Center"}}},
                        {"name": "Hint", "size": [300, 60],
                         "behaviours": {"UiText": {"alignment": "Center", "text": "At least 4 letters"}}}]})");
  auto& field = The<UiTextInput>("Name");
  const auto& hint = The<UiText>("Name/Hint");
  Tap(kMiddle);
  Wait(0.1);
  // The comparison below means something only while the hint is on show.
  ASSERT_TRUE(At("Name/Hint").IsActive());
  // The label is empty and centred, so a caret at its own pen would stand in the middle, right
  // through the hint.
  EXPECT_LT(field.CaretPen().x, hint.Layout().glyphs.front().pen.x) << "the caret strikes through the hint";
  EXPECT_GT(field.CaretPen().x, 0);

  Type("Ann");
  Wait(0.1);
  EXPECT_EQ(field.CaretPen(), The<UiText>("Name/Text").Layout().endPen);
}

}  // namespace
}  // namespace ember
