// The event's views in the town's top panel. The declarations are in events_helper.h.

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "events/buttons/event_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/events_helper.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "ui/hud/top_panel.h"
#include "ui/layout/canvas_helpers.h"

namespace ember {
namespace {

/// What differs between a button and an indicator. Their names differ too, since two buttons never share one.
struct EventView {
  std::string CalendarBaseEventHandler::*templateName;
  const char* missingName;
  const char* nameSuffix;
};

constexpr EventView kButton{&CalendarBaseEventHandler::button_prefab_name,
                            "prefab for button not set in calendar for event: ", "_button"};
constexpr EventView kIndicator{&CalendarBaseEventHandler::indicator_prefab_name,
                               "prefab for indicator not set in calendar for event: ", "_indicator"};

/// The entity's entry; null, with the reason logged, when there is none.
PlayerDataEntity* FindEvent(Contexts& contexts, std::string_view eventId) {
  PlayerDataContext& player = contexts.playerData;
  if (!player.HasEventWithId(eventId)) {
    EngineLog::Error(fmt::format("No live event with the id \"{}\"", eventId));
    return nullptr;
  }
  PlayerDataEntity& event = player.GetEventById(eventId);
  return event.hasEventHandler() && event.eventHandler().value ? &event : nullptr;
}

/// A new view of the event's template under `parent`, named and tied to the event, and injected; null when the entry
/// names no template or there is no such one.
EventPopupButton* MakeView(Contexts& contexts, const CalendarBaseEventHandler& entry, const EventView& kind,
                           Node* parent) {
  const std::string& templateId = entry.*kind.templateName;
  if (templateId.empty()) {
    EngineLog::Warning(kind.missingName + entry.id);
    return nullptr;
  }
  const EventPrefabObject& prefab = contexts.PrefabEventsManager().ById(templateId);
  EventPopupButton* button = prefab.GameObject ? prefab.GameObject->Get<EventPopupButton>() : nullptr;
  if (!button || !parent) {
    EngineLog::Error("prefabs of events btn is not valid or not exist: " + templateId);
    return nullptr;
  }
  Node& node = prefab.GameObject->Instantiate(parent);
  EventPopupButton& view = node.Require<EventPopupButton>();
  view.ButtonName = entry.id + kind.nameSuffix;
  view.eventId = entry.id;
  view.PopupName = entry.popup_prefab_name.empty() ? entry.id : entry.popup_prefab_name;
  view.Inject(contexts);
  return &view;
}

Node* Panel(const Contexts& contexts, bool rightSide) {
  const Ref<TopPanel> panel = TopPanel::Of(contexts);
  if (!panel) return nullptr;
  return rightSide ? panel->RightPanel.Get() : panel->LeftPanel.Get();
}

}  // namespace

void EventsHelper::CreateEventButton(Contexts& contexts, std::string_view eventId, bool rightSide) {
  PlayerDataEntity* event = FindEvent(contexts, eventId);
  if (!event) return;
  const CalendarBaseEventHandler& entry = *event->eventHandler().value;
  EventPopupButton* button = MakeView(contexts, entry, kButton, Panel(contexts, rightSide));
  if (!button) return;
  event->ReplaceEventButton(button);
  button->GetNode().Add<SortingLayoutComponent>().Layer = entry.weight;
}

void EventsHelper::CreateEventIndicator(Contexts& contexts, std::string_view eventId) {
  PlayerDataEntity* event = FindEvent(contexts, eventId);
  if (!event) return;
  const CalendarBaseEventHandler& entry = *event->eventHandler().value;
  EventPopupButton* indicator = MakeView(contexts, entry, kIndicator, Panel(contexts, true));
  if (indicator) event->ReplaceEventIndicator(indicator);
}

}  // namespace ember
