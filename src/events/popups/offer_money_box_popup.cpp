/*
 * Shows the money box in the look of its current state and sets the coins that a purchase pays.
 * The state comes from the event's behaviour, the limits from the calendar entry, and the content
 * from the player's data. Opening first picks the state's widgets, then runs the base's opening,
 * and last fills in the numbers. The amounts are worked out at opening only, so coins that arrive
 * later show at the next one.
 */
#include "events/popups/offer_money_box_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/strings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "events/behaviours/money_box_event_behaviour.h"
#include "events/buttons/event_info_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "foundation/log.h"

namespace ember {
namespace {

/// A number that the entry does not give, or gives as no number, is 0.
int NumberOf(const CalendarBaseEventHandler& entry, std::string_view key) {
  return ParseNumber<int>(entry.GetValue(key)).value_or(0);
}

/// The least that can be bought is marked where the bar's fill reaches it, not at the bar's empty end.
void PlaceAlongTheBar(Node& mark, int least, int most) {
  // With a least of 200 and a most of 1000 the share is 0.2. A most of 0 or less gives 0 instead
  // of a division, and a least above the most stays at the bar's end.
  const float share = most > 0 ? std::clamp(static_cast<float>(least) / static_cast<float>(most), 0.0f, 1.0f) : 0.0f;
  Rect anchors = mark.Anchors();
  // Equal left and right anchors tie the mark to one point across the bar, so it keeps its place
  // when the bar's width changes. The vertical anchors stay as they are.
  anchors.min.x = share;
  anchors.max.x = share;
  mark.SetAnchors(anchors);
}

}  // namespace

void OfferMoneyBoxState::Describe(Fields& fields) {
  fields("timeLeftText", timeLeftText);
  fields("mainImage", mainImage);
  fields("disableObject", disableObject);
  fields("enableObject", enableObject);
  fields("currentCoinsText", currentCoinsText);
  fields("descText", descText);
}

void OfferMoneyBoxPopup::Describe(Fields& fields) {
  OfferPopupBase::Describe(fields);
  fields("states", states);
  fields("imageStates", imageStates);
  fields("coinsMinValueText", coinsMinValueText);
  fields("coinsMaxValueText", coinsMaxValueText);
  fields("progressBarImage", progressBarImage);
  fields("infoButton", infoButton);
}

void OfferMoneyBoxPopup::DoEnable() {
  OfferPopupBase::DoEnable();
  if (infoButton && _contexts) infoButton->Init(eventName, *_contexts);
}

void OfferMoneyBoxPopup::OnOpenAction() {
  PlayerDataContext& player = _contexts->playerData;
  // HasEventWithId is asked first, so the lookup runs only for an event that exists.
  const PlayerDataEntity* event = player.HasEventWithId(eventName) ? &player.GetEventById(eventName) : nullptr;
  const auto* box = event && event->hasEventBehaviour()
                        ? dynamic_cast<const MoneyBoxEventBehaviour*>(event->eventBehaviour().value.get())
                        : nullptr;
  // The cast also gives null for an event with another behaviour. Nothing is filled in then, and
  // the base's opening does not run.
  if (!box) {
    Log::MessageError("OfferMoneyBoxPopup not found behavior");
    return;
  }
  const int index = box->GetCurrentState();
  // Must come before the base's opening, because it points timeLeftReference at the label of the
  // current state.
  ShowState(index);
  OfferPopupBase::OnOpenAction();
  ShowCoins(index);
}

void OfferMoneyBoxPopup::ShowState(int index) {
  // A state without an entry in the list leaves the widgets and timeLeftReference as they were.
  if (index < 0 || index >= static_cast<int>(states.size())) return;
  const auto current = static_cast<std::size_t>(index);
  timeLeftReference = states[current].timeLeftText;
  for (std::size_t other = 0; other < states.size(); ++other) {
    const OfferMoneyBoxState& state = states[other];
    if (state.descText) state.descText->SetActive(other == current);
    // Descriptions are switched for all states, but the objects below only for the current one;
    // those of the other states are not touched here.
    if (other != current) continue;
    if (state.disableObject) state.disableObject->SetActive(false);
    if (state.enableObject) state.enableObject->SetActive(true);
  }
  // The pictures are a list of their own and may be shorter than the states; a state beyond them
  // keeps its picture.
  if (states[current].mainImage && current < imageStates.size())
    states[current].mainImage->sprite = imageStates[current];
}

void OfferMoneyBoxPopup::ShowCoins(int index) {
  const PlayerDataContext& player = _contexts->playerData;
  const std::shared_ptr<MiniEventsListData>& list =
      player.hasMiniEventsListData() ? player.miniEventsListData().value : nullptr;
  const std::shared_ptr<CalendarBaseEventHandler> entry = list ? list->GetCalendarEvent(eventName) : nullptr;
  if (!entry) return;
  const int least = NumberOf(*entry, "min_value");
  const int most = NumberOf(*entry, "max_value");
  const int coins = player.hasCoinsInBox() ? player.coinsInBox().value : 0;

  // A full box, and one whose most is 0 or less, shows the most and a full bar; the bar is then hidden.
  const bool isFull = coins >= most;
  // With a most of 1000, 300 coins show as 300 with a fill of 0.3, while 1200 show as 1000 with a
  // fill of 1. The full case also keeps a most of 0 out of the division when the box is empty.
  const int shown = isFull ? most : coins;
  const float fill = isFull ? 1.0f : static_cast<float>(coins) / static_cast<float>(most);

  if (coinsMinValueText) {
    coinsMinValueText->text = fmt::format("{}", least);
    PlaceAlongTheBar(coinsMinValueText->GetNode(), least, most);
  }
  if (coinsMaxValueText) coinsMaxValueText->text = fmt::format("{}", most);
  if (index >= 0 && index < static_cast<int>(states.size())) {
    if (const Ref<UiText>& text = states[static_cast<std::size_t>(index)].currentCoinsText) {
      text->text = fmt::format("{}", shown);
    }
  }
  if (progressBarImage) {
    progressBarImage->GetNode().SetActive(!isFull);
    if (isFull) {
      progressBarImage->fillAmount = fill;
    } else {
      // The bar starts from the fill of the last showing, so the player sees what has been added
      // since: from 0.3 to 0.5, for example, after a short wait.
      progressBarImage->fillAmount = progressBarLastValue;
      Tweens::Fill(*progressBarImage, fill, kFillSeconds).Delayed(kFillDelaySeconds).Eased(Ease::InOutSine);
    }
  }
  // A full box leaves the remembered fill alone, so the next bar that is visible moves on from the
  // last one that was.
  if (!isFull) progressBarLastValue = fill;
  // The least itself is enough: with a least of 200, 199 coins lock the button and 200 free it.
  if (purchaseButton) purchaseButton->interactable = shown >= least;

  if (auto* offer = dynamic_cast<CalendarOfferHandler*>(entry.get())) {
    if (infoButton) infoButton->SetState(index);
    // Buying pays what the box holds, at most its most.
    offer->coins_amount = std::max(shown, 0);
  }
}

}  // namespace ember
