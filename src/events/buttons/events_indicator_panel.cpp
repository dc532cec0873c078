#include "events/buttons/events_indicator_panel.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "events/buttons/event_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/events_helper.h"

namespace ember {

void EventsIndicatorPanel::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("HdeltaInGroup", HdeltaInGroup);
}

void EventsIndicatorPanel::OnEnable() {
  Contexts& contexts = Contexts::sharedInstance();
  using Has = PlayerDataMatcher;
  int placed = 0;
  for (PlayerDataEntity& event :
       contexts.playerData.Group(Has::AllOf(Has::EventBehaviour(), Has::EventIsActive())).Entities()) {
    const std::string id = event.hasEventHandler() && event.eventHandler().value ? event.eventHandler().value->id : "";
    if (id.empty()) continue;
    if (!event.hasEventIndicator() || !event.eventIndicator().value) EventsHelper::CreateEventIndicator(contexts, id);
    if (!event.hasEventIndicator() || !event.eventIndicator().value) continue;
    Node& indicator = event.eventIndicator().value->GetNode();
    indicator.SetParent(&GetNode(), Keep::LocalPlace);
    indicator.SetAnchoredPosition({indicator.AnchoredPosition().x, HdeltaInGroup * static_cast<float>(placed)});
    indicator.SetSiblingIndex(0);
    indicator.SetLocalScale(1);
    indicator.SetActive(true);
    ++placed;
  }
}

}  // namespace ember
