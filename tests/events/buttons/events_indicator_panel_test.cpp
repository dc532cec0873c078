/*
 * Checks the panel that gives running events an indicator, and the info button that opens a popup
 * describing an event. An event runs once its entity is marked active; the panel reacts when it is
 * shown and also when an event starts while it is showing, and stores what it made in the event's
 * component. Nodes are set inactive, given their components and settings, and only then activated,
 * because activation is what makes the panel build its indicators. The popup templates are added
 * before the town starts.
 */
#include "events/buttons/events_indicator_panel.h"

#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "events/buttons/event_info_popup_button.h"
#include "events/buttons/event_popup_button.h"
#include "events/popups/event_info_popup.h"
#include "events/systems/events_town.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

// "resting" has a template but is never made active, and "unmarked" is made active but has no
// template, so each lacks one of the two things an indicator needs.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "one", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "OnePopup", "indicator_prefab_name": "EventButton"},
  {"id": "two", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "indicator_prefab_name": "EventButton"},
  {"id": "three", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "indicator_prefab_name": "EventButton"},
  {"id": "resting", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "indicator_prefab_name": "EventButton"},
  {"id": "unmarked", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099"}]})";

class EventIndicators : public EventsTown {
 public:
  EventIndicators() : EventsTown(kCalendar) {
    AddResource("templates/popups/OnePopup.json",
                R"({"extends": "kit/popup", "active": false, "behaviours": {"EventPopupBase": {}}})");
    // The popup's name leads back to "OnePopup" on closing, and the texts are indexed by state: 0
    // is "offer_buy" and 1 is "offer_discount".
    AddResource("templates/popups/OneInfo.json", R"({"extends": "kit/popup", "active": false,
        "behaviours": {"EventInfoPopup": {"popupName": "OnePopup", "descriptionElement": "Frame/Ribbon/Title",
                                          "descriptionTexts": ["offer_buy", "offer_discount"]}}})");
    // Only lines that mention an indicator are kept, so unrelated warnings cannot upset the exact
    // list a test compares with.
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      if (line.kind == LogKind::Warning && line.text.find("indicator") != std::string::npos)
        _warnings.push_back(line.text);
    });
    Start();
  }

  /// The warnings about indicators logged since the last call.
  std::vector<std::string> TakeWarnings() { return std::exchange(_warnings, {}); }

  static PlayerDataEntity& Event(std::string_view id) { return contexts().playerData.GetEventById(id); }
  // The parent of the right panel, so the nodes the tests add become siblings of that panel.
  static Node& Hud() { return *TopPanel::Of(contexts())->RightPanel->Parent(); }

 private:
  std::vector<std::string> _warnings;
  Lifetime _listening;
};

TEST_F(EventIndicators, StackTheRunningEventsWithTheLastOneFirst) {
  // Marked active before the panel exists, so the panel has to find them when it is first shown.
  for (const char* id : {"one", "two", "three"}) Event(id).ReplaceEventIsActive(true);
  Node& node = Node::Create("Indicators", &Hud());
  node.SetActive(false);
  // The distance is set before the activation below, which places the indicators with it.
  node.Add<EventsIndicatorPanel>().HdeltaInGroup = 100;
  node.SetActive(true);
  Tick(1);

  std::vector<float> heights;
  for (const char* id : {"one", "two", "three"}) {
    ASSERT_TRUE(Event(id).hasEventIndicator()) << id;
    const Node& indicator = Event(id).eventIndicator().value->GetNode();
    EXPECT_EQ(indicator.Parent(), &node);
    heights.push_back(indicator.AnchoredPosition().y);
  }
  // The height is the indicator's position in the row times HdeltaInGroup: 0, 1 and 2 times 100.
  EXPECT_THAT(heights, testing::ElementsAre(0, 100, 200));
  // Heights grow from first to last, but among the children the newest indicator comes to the
  // front.
  EXPECT_EQ(node.Children().front(), &Event("three").eventIndicator().value->GetNode());
  EXPECT_FALSE(Event("resting").hasEventIndicator()) << "an event that does not run has none";

  // The component stays on the event after its node is destroyed, so its presence alone does not
  // mean that an indicator exists.
  Event("two").eventIndicator().value->GetNode().Destroy();
  Tick(1);
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_TRUE(Event("two").eventIndicator().value) << "one that was destroyed is made again";
  // Still three, so showing the panel again did not duplicate the two indicators that were left.
  EXPECT_EQ(node.Children().size(), 3u);
}

TEST_F(EventIndicators, AnEventThatStartsWhileThePanelShowsGetsOneAndOneWithoutIsReportedOnce) {
  Node& node = Node::Create("Indicators", &Hud());
  node.SetActive(false);
  node.Add<EventsIndicatorPanel>().HdeltaInGroup = 100;
  node.SetActive(true);
  // Clears the list so that it holds only what the events below cause.
  TakeWarnings();

  Event("one").ReplaceEventIsActive(true);
  // No Tick comes before this check: the indicator is made while the event is being marked active.
  ASSERT_TRUE(Event("one").hasEventIndicator()) << "no need to show the panel again";
  EXPECT_EQ(Event("one").eventIndicator().value->GetNode().Parent(), &node);

  Event("unmarked").ReplaceEventIsActive(true);
  // Each showing looks through the running events again, and the missing template must not be
  // reported again each time.
  for (int shows = 0; shows < 3; ++shows) {
    node.SetActive(false);
    node.SetActive(true);
  }
  Event("two").ReplaceEventIsActive(true);
  EXPECT_FALSE(Event("unmarked").hasEventIndicator());
  EXPECT_THAT(TakeWarnings(),
              testing::ElementsAre(testing::HasSubstr("prefab for indicator not set in calendar for event: unmarked")));
  // "one" stands at 0 and "two" at 100, so the event without an indicator takes up no place in the
  // row.
  EXPECT_EQ(Event("two").eventIndicator().value->GetNode().AnchoredPosition().y, 100);
}

TEST_F(EventIndicators, TheInfoButtonShowsTheStatesTextAndItsPopupLeadsBack) {
  Node& node = Node::Create("Info", &Hud());
  node.SetActive(false);
  UiButton& control = node.Add<UiButton>();
  EventInfoPopupButton& button = node.Add<EventInfoPopupButton>();
  button.Button = &control;
  button.popupInfoName = "OneInfo";
  node.SetActive(true);
  // Ties the button to the entity of event "one", which the next line expects to find.
  button.Init("one", contexts());
  ASSERT_TRUE(button.Entity);

  // The state is set on the button before the popup is open, and the click carries it over: state
  // 1 is the second text, shown as "Discount".
  button.SetState(1);
  button.OnInfoButtonClick();
  Wait(1);
  ASSERT_TRUE(contexts().IsPopupOpened("OneInfo"));
  EventInfoPopup& info = contexts().GetPopup("OneInfo")->GetNode().Require<EventInfoPopup>();
  EXPECT_EQ(info.descriptionElement->text, "Discount");
  info.SetState(2);
  EXPECT_EQ(info.descriptionElement->text, "Discount") << "a state without a text keeps the one shown";

  // Closing by the button opens the popup that popupName refers to, not just the screen behind.
  info.OnCloseButton();
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("OneInfo"));
  EXPECT_TRUE(contexts().IsPopupOpened("OnePopup"));

  // The name is read at the click, so changing it after Init takes effect. An unknown name ends in
  // one logged error.
  button.popupInfoName = "NoSuchInfo";
  button.OnInfoButtonClick();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Popup entity is NULL: NoSuchInfo")));
}

}  // namespace
}  // namespace ember
