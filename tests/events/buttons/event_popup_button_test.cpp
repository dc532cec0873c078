/*
 * Drives the event buttons and indicators on the top panel's two sides, from a calendar entry to
 * the popup that a tap opens. The fixture starts a town with its own calendar. A test then makes a
 * button through EventsHelper, lets frames pass with Tick or Wait, and reads the result from the
 * event's entity, the popup and the player's keys. The button must be created before it is looked
 * up, since the lookup dereferences the event's component. Warnings are gathered by the fixture
 * and errors by TakeErrors, so a test can tell which of the two a bad entry causes.
 */
#include "events/buttons/event_popup_button.h"

#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "events/buttons/event_money_box_button.h"
#include "events/events_helper.h"
#include "events/popups/event_popup_base.h"
#include "events/systems/events_town.h"
#include "ui/hud/top_panel.h"
#include "ui/layout/canvas_helpers.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The entries differ in what they name: "fair" has a popup, both templates and a weight, "notice"
// has a button only, "bare" has neither, and "broken" names a template that does not exist.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "fair", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "FairPopup", "button_prefab_name": "EventButton", "indicator_prefab_name": "EventButton",
   "weight": 7},
  {"id": "notice", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "button_prefab_name": "EventButton"},
  {"id": "bare", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099"},
  {"id": "broken", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "button_prefab_name": "NoSuchButton"}]})";

class EventButtons : public EventsTown {
 public:
  EventButtons() : EventsTown(kCalendar) {
    AddResource("templates/popups/FairPopup.json", R"({"extends": "kit/popup", "active": false,
        "behaviours": {"EventPopupBase": {"timeLeftReference": "Frame/Ribbon/Title"}}})");
    // The handler writes to _warnings through the captured this. Members are destroyed in reverse
    // order, so _listening, under which it is registered, goes before the vector does.
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      if (line.kind == LogKind::Warning) _warnings.push_back(line.text);
    });
    // Start comes last, so the popup template is already in place and warnings logged during the
    // start are collected too.
    Start();
  }

  static PlayerDataEntity& Event(std::string_view id) { return contexts().playerData.GetEventById(id); }
  // Valid only once a button was made for the id, because the component's value is dereferenced
  // without a check.
  static EventPopupButton& Button(std::string_view id) { return *Event(id).eventButton().value; }
  // The flag has the same meaning as the last argument of CreateEventButton: true is the right
  // panel.
  static Node& Panel(bool right) {
    const Ref<TopPanel> panel = TopPanel::Of(contexts());
    return right ? *panel->RightPanel : *panel->LeftPanel;
  }
  /// The warnings logged since the last call.
  std::vector<std::string> TakeWarnings() { return std::exchange(_warnings, {}); }

  // The popup's entity has to exist already, by a tap or through FindOrCreatePopup.
  static EventPopupBase& FairPopup() { return contexts().GetPopup("FairPopup")->GetNode().Require<EventPopupBase>(); }

 private:
  std::vector<std::string> _warnings;
  Lifetime _listening;
};

TEST_F(EventButtons, AreMadeFromTheEntrysTemplatesInTheirPanel) {
  EventsHelper::CreateEventButton(contexts(), "fair", true);
  EventsHelper::CreateEventButton(contexts(), "notice", false);
  EventsHelper::CreateEventIndicator(contexts(), "fair");
  Tick(2);

  EventPopupButton& fair = Button("fair");
  EXPECT_EQ(fair.GetNode().Parent(), &Panel(true));
  EXPECT_EQ(fair.eventId, "fair");
  EXPECT_EQ(fair.ButtonName, "fair_button");
  EXPECT_EQ(fair.PopupName, "FairPopup");
  // The layer is the weight of the "fair" entry, 7.
  EXPECT_EQ(fair.GetNode().Require<SortingLayoutComponent>().Layer, 7);
  EXPECT_TRUE(contexts().gameUI.GetEntityWithName("fair_button")) << "injected";
  EXPECT_TRUE(contexts().gameUI.GetEntityWithName("fair_indicator"));

  EXPECT_EQ(Button("notice").GetNode().Parent(), &Panel(false));
  EXPECT_EQ(Button("notice").PopupName, "notice") << "the id stands in for a popup's name";

  EventPopupButton& indicator = *Event("fair").eventIndicator().value;
  // Button and indicator come from the same template, yet they are two instances held by two
  // components of the entity.
  EXPECT_NE(&indicator, &fair);
  EXPECT_EQ(indicator.GetNode().Parent(), &Panel(true));
  // The entry's weight applies to the button alone, so the indicator gets no sorting layer.
  EXPECT_FALSE(indicator.GetNode().Get<SortingLayoutComponent>());
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(EventButtons, AnEntryWithoutATemplateOrWithAMissingOneGetsNone) {
  // Drops what the start of the town logged, since the list below must match exactly.
  TakeWarnings();
  EventsHelper::CreateEventButton(contexts(), "bare", true);
  EventsHelper::CreateEventIndicator(contexts(), "notice");
  // "notice" does name a button template, so its warning shows that the indicator's template is
  // looked up separately and not replaced by the button's.
  EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("prefab for button not set in calendar for event: bare"),
                                          HasSubstr("prefab for indicator not set in calendar for event: notice")));
  // A template that is named but cannot be found is an error, while one that is not named is only
  // a warning.
  EventsHelper::CreateEventButton(contexts(), "broken", true);
  EventsHelper::CreateEventButton(contexts(), "unknown", true);
  EXPECT_THAT(TakeErrors(),
              testing::Contains(HasSubstr("prefabs of events btn is not valid or not exist: NoSuchButton")));
  // "unknown" is left out because it has no calendar entry to look up an entity by.
  for (const char* id : {"bare", "notice", "broken"}) {
    EXPECT_FALSE(Event(id).hasEventButton() || Event(id).hasEventIndicator()) << id;
  }
}

TEST_F(EventButtons, ATapOpensTheEventsPopupForThatEventAndRecordsIt) {
  EventsHelper::CreateEventButton(contexts(), "fair", true);
  *EventPopupBase::IsAutoOpen = true;
  const int ticks = behaviours["fair"]->ticks;
  // The node keeps its template's name, and the path begins with "Right" because the button was
  // created with true.
  TapNode("Right/Buttons/EventButton");
  Wait(1);

  ASSERT_TRUE(contexts().IsPopupOpened("FairPopup"));
  EXPECT_EQ(FairPopup().eventName, "fair");
  EXPECT_EQ(Button("fair").popupReference.Get(), &FairPopup());
  // The key is the event's id followed by "_was_showed".
  EXPECT_EQ(contexts().playerData.GetIntValue("fair_was_showed"), 1);
  EXPECT_EQ(*EventsHelper::CurrentEventPopup, "fair");
  // The flag was set to true before the tap, so false here shows that opening by hand clears it.
  EXPECT_FALSE(*EventPopupBase::IsAutoOpen);
  EXPECT_GT(behaviours["fair"]->ticks, ticks) << "the countdown is filled at the opening";

  // The popup passes both calls on to the behaviour of the event it shows. The check asks for a
  // superset because the behaviour may have recorded other calls since the town started.
  FairPopup().EventProgress();
  FairPopup().EventSuccessed();
  Wait(1);
  EXPECT_THAT(behaviours["fair"]->Take(), testing::IsSupersetOf({"Progress", "Success"}));
  EXPECT_FALSE(contexts().IsPopupOpened("FairPopup"));
}

TEST_F(EventButtons, APopupThatOpenedByItselfBeforeItsButtonGetsTheButtonsCountdown) {
  // A button links itself to a popup that is open and shows the button's own event. The second
  // case fails on the first condition, the third on the second.
  struct Case {
    const char* shows;
    bool open;
    bool linked;
  };
  for (const Case& c : {Case{"fair", true, true}, Case{"fair", false, false}, Case{"notice", true, false}}) {
    SCOPED_TRACE(testing::Message() << c.shows << (c.open ? " open" : " closed"));
    GameUIEntity& entity = contexts().FindOrCreatePopup("FairPopup");
    // The event's name is set before the opening, so the popup already belongs to that event when
    // it opens.
    FairPopup().eventName = c.shows;
    // Opened through the entity and not by a tap, which is why the "was_showed" key must stay
    // absent.
    entity.SetOpen(true);
    Wait(1);
    if (!c.open) {
      FairPopup().Close();
      Wait(1);
    }
    EventsHelper::CreateEventButton(contexts(), "fair", true);
    Tick(2);
    EXPECT_EQ(Button("fair").popupReference.Get() == &FairPopup(), c.linked);
    EXPECT_FALSE(contexts().playerData.HasKey("fair_was_showed")) << "the player has not opened it";

    // The three cases share one town, so the node and the component both go before the next turn
    // makes its own button.
    Button("fair").GetNode().Destroy();
    Event("fair").RemoveEventButton();
    FairPopup().Close();
    Wait(1);
  }
}

TEST_F(EventButtons, OpenNothingWhileTheShopsTutorialRuns) {
  EventsHelper::CreateEventButton(contexts(), "fair", true);
  // Set after the button exists, so the flag has to be read at the tap and not at the creation.
  TopPanel::Of(contexts())->shopTutorActive = true;
  TapNode("Right/Buttons/EventButton");
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("FairPopup"));
  EXPECT_FALSE(contexts().playerData.HasKey("fair_was_showed"));
}

TEST_F(EventButtons, APopupThatWaitsClosesHalfASecondLater) {
  EventsHelper::CreateEventButton(contexts(), "fair", true);
  TapNode("Right/Buttons/EventButton");
  Wait(1);
  FairPopup().WaitClose();
  // 0.3 seconds lies before the half second and 0.8 after it, which leaves 0.3 for the popup to
  // close.
  Wait(0.3);
  EXPECT_TRUE(contexts().IsPopupOpened("FairPopup"));
  Wait(0.5);
  EXPECT_FALSE(contexts().IsPopupOpened("FairPopup"));
}

TEST_F(EventButtons, ThePulseSwellsTheCountdownAndKeepsGoing) {
  EventsHelper::CreateEventButton(contexts(), "fair", true);
  EventPopupButton& button = Button("fair");
  Node& label = button.timerLabel->GetNode();
  button.StartPulseAnimation();
  EXPECT_TRUE(button.pulseAnimationApplied);
  // The label is read 1, 1.5 and 4 seconds after the start: swollen, back to its size, and swollen
  // again.
  Wait(1);
  EXPECT_NEAR(label.LocalScale().x, 1.15f, 0.02f);
  Wait(0.5);
  EXPECT_NEAR(label.LocalScale().x, 1, 0.02f);
  Wait(2.5);
  EXPECT_NEAR(label.LocalScale().x, 1.15f, 0.02f) << "it starts over";
  Wait(0.5);
  button.GetNode().Destroy();
  // Time runs on after the node is gone, so a repeat that still reached for the label would show
  // up as an error.
  Wait(1.2);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(EventButtons, AMoneyBoxStateWithoutAPictureKeepsTheOneShown) {
  Node& node = Node::Create("Box", &Panel(true));
  UiImage& image = node.Add<UiImage>();
  // Kept inactive while the component is added and its fields are filled.
  node.SetActive(false);
  EventMoneyBoxButton& button = node.Add<EventMoneyBoxButton>();
  button.eventImage = &image;
  button.imageStates = {SpriteRef("kit/icon_star"), SpriteRef("kit/icon_coin"), SpriteRef("kit/badge")};
  // The order matters, since each state starts from the picture the one before left. With three
  // pictures, 3 is past the end and keeps the badge of state 2, and -1 keeps the coin of state 1.
  for (const auto& [state, shown] : std::vector<std::pair<int, std::string>>{
           {0, "kit/icon_star"}, {2, "kit/badge"}, {3, "kit/badge"}, {1, "kit/icon_coin"}, {-1, "kit/icon_coin"}}) {
    button.SetVisualState(state);
    EXPECT_EQ(image.sprite, SpriteRef(shown)) << state;
  }
}

}  // namespace
}  // namespace ember
