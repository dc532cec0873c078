/*
 * Turns the wins so far into the character's picture, the bar's place and the plates' look each
 * time the popup opens. Grade drives all three: it counts from 1 for pictures and plates, with 0
 * for no step yet, but is a direct index into the bar's marks.
 */
#include "events/popups/win_series_event_popup.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_image.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/win_series_reward_element.h"
#include "foundation/log.h"

namespace ember {

void WinSeriesEventPopup::Describe(Fields& fields) {
  EventPopupBase::Describe(fields);
  fields("character", character);
  fields("characterSprites", characterSprites);
  fields("progressSlider", progressSlider);
  fields("progressBarValues", progressBarValues);
  fields("rewardElements", rewardElements);
  fields.Action("OnStartMatchThree", this, &WinSeriesEventPopup::OnStartMatchThree);
}

void WinSeriesEventPopup::OnOpenAction() {
  EventPopupBase::OnOpenAction();
  const std::shared_ptr<MiniEventData> data = GetEventData();
  if (!data) {
    Log::MessageError("WinSeries not found in miniEventsListData");
    return;
  }
  UpdateInterface(*data);
}

float WinSeriesEventPopup::SliderValue(const MiniEventData& data, const std::vector<float>& marks) {
  // A negative grade would become a huge index here; UpdateInterface checks the range before it
  // calls.
  const auto grade = static_cast<std::size_t>(data.Grade);
  int below = 0;
  int above = 1;
  bool isEveryStepReached = true;
  for (const ProductData& product : data.products) {
    // Products must be in rising order, since the first one not reached ends the search. A
    // threshold met exactly counts as reached.
    if (product.value > data.CurrentValue) {
      above = product.value;
      isEveryStepReached = false;
      break;
    }
    below = product.value;
  }
  if (isEveryStepReached) above = 1;
  const float mark = marks[grade];
  const float next = grade + 1 < marks.size() ? marks[grade + 1] : 1.0f;
  // A threshold of 0 would stand for no way at all to the next mark.
  const float share = above != 0 ? static_cast<float>(data.CurrentValue - below) / static_cast<float>(above) : 0.0f;
  // Thresholds 3 and 5, 4 wins, Grade 1 and marks 0, 0.3, 0.6: below is 3, above is 5, the share
  // is 1/5, and the bar stands at 0.3 + 0.2 * 0.3 = 0.36.
  return mark + share * (next - mark);
}

void WinSeriesEventPopup::UpdateInterface(const MiniEventData& data) {
  const int grade = data.Grade;
  if (character) {
    // Grade 1 takes picture 0. Before the first step, or beyond the last picture, the character is
    // hidden.
    const bool hasPicture = grade >= 1 && grade <= static_cast<int>(characterSprites.size());
    character->GetNode().SetActive(hasPicture);
    if (hasPicture) character->sprite = characterSprites[static_cast<std::size_t>(grade - 1)];
  }
  if (progressSlider && grade >= 0 && grade < static_cast<int>(progressBarValues.size())) {
    progressSlider->SetValue(SliderValue(data, progressBarValues));
  }
  for (std::size_t step = 0; step < data.products.size(); ++step) {
    if (step >= rewardElements.size()) {
      Log::MessageError("WinSeriesEventPopup: UpdateInterface size error");
      continue;
    }
    // Only the plate of the step just reached is lit: Grade 2 lights plate 1, and plate 0 goes
    // dark again.
    if (rewardElements[step]) rewardElements[step]->SetState(&data.products[step], grade == static_cast<int>(step) + 1);
  }
}

}  // namespace ember
