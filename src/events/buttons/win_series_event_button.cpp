#include "events/buttons/win_series_event_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_fields.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/win_series_reward_element.h"
#include "foundation/log.h"

namespace ember {
namespace {

Routine ShowStepReached(Ref<WinSeriesEventButton> button) {
  co_await NextFrame{};
  if (!button) co_return;
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  const std::shared_ptr<MiniEventData> data = player.hasMiniEventsListData() && player.miniEventsListData().value
                                                  ? player.miniEventsListData().value->GetEvent(button->eventId)
                                                  : nullptr;
  if (!data) {
    Log::MessageError("WinSeries not found in miniEventsListData");
    co_return;
  }
  const int step = data->Grade - 1;
  const ProductData* product = step >= 0 && step < static_cast<int>(data->products.size())
                                   ? &data->products[static_cast<std::size_t>(step)]
                                   : nullptr;
  if (!button->element) co_return;
  button->element->SetState(product, true);
  button->element->SetFront(step);
}

}  // namespace

void WinSeriesEventButton::Describe(Fields& fields) {
  EventPopupButton::Describe(fields);
  fields("element", element);
}

void WinSeriesEventButton::Initialize() {
  EventPopupButton::Initialize();
  StopAllRoutines();
  StartRoutine(ShowStepReached(this));
}

}  // namespace ember
