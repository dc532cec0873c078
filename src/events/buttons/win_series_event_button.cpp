/*
 * Hands the product of the last step reached to the reward element, a frame after `Initialize`,
 * through the base class's queued showing.
 */
#include "events/buttons/win_series_event_button.h"

#include "engine/scene/scene_fields.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/win_series_reward_element.h"

namespace ember {

void WinSeriesEventButton::Describe(Fields& fields) {
  EventPopupButton::Describe(fields);
  fields("element", element);
}

void WinSeriesEventButton::Initialize() {
  EventPopupButton::Initialize();
  ShowSavedStateNextFrame("WinSeries not found in miniEventsListData");
}

void WinSeriesEventButton::ShowSavedState(const MiniEventData& data) {
  // Grade 2 gives step 1, the second product. Grade 0 gives step -1, for which the element gets a
  // null product and a front of -1.
  const int step = data.Grade - 1;
  const ProductData* product = step >= 0 && step < static_cast<int>(data.products.size())
                                   ? &data.products[static_cast<std::size_t>(step)]
                                   : nullptr;
  if (!element) return;
  element->SetState(product, true);
  element->SetFront(step);
}

}  // namespace ember
