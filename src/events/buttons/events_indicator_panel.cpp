/*
 * Keeps the stack of indicators in step with the group of player data entities that have a
 * behaviour and are active. Enabling subscribes to the group and gathers once; after that, each
 * entity that enters or leaves it causes another gathering, until disabling unsubscribes. A
 * gathering goes through the whole group and sets every place anew, so no positions are remembered
 * in between.
 */
#include "events/buttons/events_indicator_panel.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "events/buttons/event_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/events_helper.h"

namespace ember {
namespace {

EntityGroup<PlayerDataEntity>& RunningEvents(Contexts& contexts) {
  using Has = PlayerDataMatcher;
  return contexts.playerData.Group(Has::AllOf(Has::EventBehaviour(), Has::EventIsActive()));
}

}  // namespace

void EventsIndicatorPanel::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("HdeltaInGroup", HdeltaInGroup);
}

void EventsIndicatorPanel::OnEnable() {
  EntityGroup<PlayerDataEntity>& running = RunningEvents(Contexts::sharedInstance());
  running.entered.Add(this, [this](PlayerDataEntity&, const ComponentChange&) { Gather(); });
  running.left.Add(this, [this](PlayerDataEntity&, const ComponentChange&) { Gather(); });
  // The subscriptions tell only of later changes; events that are already running are picked up
  // here.
  Gather();
}

void EventsIndicatorPanel::OnDisable() {
  EntityGroup<PlayerDataEntity>& running = RunningEvents(Contexts::sharedInstance());
  running.entered.RemoveAll(this);
  running.left.RemoveAll(this);
}

bool EventsIndicatorPanel::ShouldAskFor(const std::string& eventId, bool entryNamesIndicator) {
  if (entryNamesIndicator) {
    _reportedWithoutIndicator.erase(eventId);
    return true;
  }
  // `insert` reports true only for an id that is new to the set, so the first call asks and later
  // ones do not. The set is static: a panel that is made anew still knows what was reported.
  return _reportedWithoutIndicator.insert(eventId).second;
}

void EventsIndicatorPanel::Gather() {
  Contexts& contexts = Contexts::sharedInstance();
  int placed = 0;
  for (PlayerDataEntity& event : RunningEvents(contexts).Entities()) {
    const CalendarBaseEventHandler* entry = event.hasEventHandler() ? event.eventHandler().value.get() : nullptr;
    if (!entry || entry->id.empty()) continue;
    const bool hasIndicator = event.hasEventIndicator() && event.eventIndicator().value;
    if (!hasIndicator && ShouldAskFor(entry->id, !entry->indicator_prefab_name.empty()))
      EventsHelper::CreateEventIndicator(contexts, entry->id);
    // Looked up again, since the request above may have left the event without an indicator.
    if (!event.hasEventIndicator() || !event.eventIndicator().value) continue;
    Node& indicator = event.eventIndicator().value->GetNode();
    indicator.SetParent(&GetNode(), Keep::LocalPlace);
    // `placed` counts only the indicators put up, so a skipped event leaves no gap. With an
    // `HdeltaInGroup` of 80 they stand at 0, 80 and 160.
    indicator.SetAnchoredPosition({indicator.AnchoredPosition().x, HdeltaInGroup * static_cast<float>(placed)});
    indicator.SetSiblingIndex(0);
    indicator.SetLocalScale(1);
    indicator.SetActive(true);
    ++placed;
  }
}

}  // namespace ember
