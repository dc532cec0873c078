#include "events/event_types.h"

#include "engine/data/record.h"
#include "events/buttons/event_info_popup_button.h"
#include "events/buttons/event_money_box_button.h"
#include "events/buttons/event_popup_button.h"
#include "events/buttons/events_indicator_panel.h"
#include "events/popups/event_info_popup.h"
#include "events/popups/event_popup_base.h"
#include "events/popups/offer_common_popup.h"

namespace ember {

void RegisterEventTypes(TypeRegistry& types) {
  types.Add<EventPopupBase, OfferCommonPopup, EventInfoPopup, EventPopupButton, EventMoneyBoxButton,
            EventInfoPopupButton, EventsIndicatorPanel>();
}

}  // namespace ember
