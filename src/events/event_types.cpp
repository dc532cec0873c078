/*
 * Names the view classes of the live events to the type registry in a single call, covering
 * buttons, popups, reward elements and the indicator panel.
 */
#include "events/event_types.h"

#include "engine/data/record.h"
#include "events/buttons/event_info_popup_button.h"
#include "events/buttons/event_money_box_button.h"
#include "events/buttons/event_popup_button.h"
#include "events/buttons/events_indicator_panel.h"
#include "events/buttons/levels_passing_event_button.h"
#include "events/buttons/win_series_event_button.h"
#include "events/popups/event_info_popup.h"
#include "events/popups/event_popup_base.h"
#include "events/popups/levels_passing_event_popup.h"
#include "events/popups/levels_passing_event_reward_popup.h"
#include "events/popups/levels_passing_reward_element.h"
#include "events/popups/offer_common_popup.h"
#include "events/popups/offer_money_box_popup.h"
#include "events/popups/win_series_event_popup.h"
#include "events/popups/win_series_reward_element.h"

namespace ember {

// Including a header adds nothing by itself; a new view class must also be named in this list.
// Base classes that serve as views, such as `EventPopupButton`, stand here beside the classes
// derived from them, since naming one does not name the other.
void RegisterEventTypes(TypeRegistry& types) {
  types.Add<EventPopupBase, OfferCommonPopup, EventInfoPopup, EventPopupButton, EventMoneyBoxButton,
            EventInfoPopupButton, EventsIndicatorPanel, LevelsPassingEventPopup, LevelsPassingEventRewardPopup,
            WinSeriesEventPopup, LevelsPassingRewardElement, WinSeriesRewardElement, LevelsPassingEventButton,
            WinSeriesEventButton, OfferMoneyBoxPopup>();
}

}  // namespace ember
