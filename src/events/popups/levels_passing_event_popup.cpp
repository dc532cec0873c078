/*
 * Shows how far the player has come along an event's reward track. Opening clears the old markers
 * and rewards, places a marker for each product and runs the bar up to the saved progress; when
 * the bar arrives, the next reward is shown. Bar and markers share one scale, which ends at the
 * value of the last product. The saved `Grade` counts the products already reached, and so is also
 * the index of the next one.
 */
#include "events/popups/levels_passing_event_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/windows/reward_element.h"
#include "ecs/contexts.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_text.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/levels_passing_reward_element.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"

namespace ember {
namespace {

constexpr const char* kTextCategory = "GUI";

// Clears what an earlier opening left, so that markers and rewards don't pile up when the popup
// opens again.
void DestroyChildren(const Ref<Node>& parent) {
  if (!parent) return;
  for (Node* child : parent->Children()) child->Destroy();
}

}  // namespace

void LevelsPassingEventPopup::Describe(Fields& fields) {
  EventPopupBase::Describe(fields);
  fields("statesPrefabs", statesPrefabs);
  fields("progressBar", progressBar);
  fields("stateGroup", stateGroup);
  fields("popupAnimation", popupAnimation);
  fields("popupText", popupText);
  fields("popupGroup", popupGroup);
  fields("playLevelTextLocalization", playLevelTextLocalization);
  fields("rewardPrefab", rewardPrefab);
  fields("delayPopup", delayPopup);
  fields("arrowTransform", arrowTransform);
  fields.Action("OnStartMatchThree", this, &LevelsPassingEventPopup::OnStartMatchThree);
}

// Keeps the reward block invisible while the bar is still running; its clip is played only by
// `ShowNextReward`.
void LevelsPassingEventPopup::DoEnable() {
  EventPopupBase::DoEnable();
  if (!popupAnimation) return;
  if (CanvasGroup* group = popupAnimation->GetNode().Get<CanvasGroup>()) group->alpha = 0;
}

// Without a saved state the error is logged and the popup keeps its former contents.
void LevelsPassingEventPopup::OnOpenAction() {
  EventPopupBase::OnOpenAction();
  const std::shared_ptr<MiniEventData> data = GetEventData();
  if (!data) {
    Log::MessageError("LevelsPassingEventPopup: error in name");
    return;
  }
  DestroyChildren(stateGroup);
  DestroyChildren(popupGroup);
  BuildTrack(*data);
  if (!progressBar) return;
  // The bar moves from the value it has now, not from 0. The reward step hangs on the end of this
  // tween, so a popup without a bar doesn't reach it.
  Tweens::Value<float>(
      *progressBar, [bar = progressBar] { return bar->value; },
      [bar = progressBar](float value) { bar->SetValue(value); }, Progress(*data), kBarSeconds)
      .Delayed(delayPopup)
      .WhenDone(this, [this] { ShowNextReward(); });
}

// The share of the track covered: 5 of a last value of 20 gives 0.25. The casts matter, as whole
// numbers would divide to 0. The result isn't capped here, so 25 of 20 gives 1.25.
float LevelsPassingEventPopup::Progress(const MiniEventData& data) {
  if (data.products.empty()) return 0;
  const int top = data.products.back().value;
  // A track that ends at 0 is reached at once.
  if (top <= 0) return 1;
  return static_cast<float>(data.CurrentValue) / static_cast<float>(top);
}

void LevelsPassingEventPopup::BuildTrack(const MiniEventData& data) {
  _markers.clear();
  if (data.products.empty() || !stateGroup) return;
  const float width = stateGroup->Size().x;
  const int top = data.products.back().value;
  for (std::size_t step = 0; step < data.products.size(); ++step) {
    // A product beyond the prefabs is logged and gets no marker, so there can be fewer markers
    // than products.
    if (step >= statesPrefabs.size()) {
      Log::MessageImportant("LevelsPassingEventPopup: UpdateProgress error");
      continue;
    }
    LevelsPassingRewardElement& marker = statesPrefabs[step].Instantiate(stateGroup.Get());
    // With a grade of 2, the markers at 0 and 1 are set as reached and the one at 2 is not.
    marker.SetSmallState(static_cast<int>(step) < data.Grade);
    Vec3 place = marker.GetNode().LocalPosition();
    // On a track 400 wide that ends at 20, a product at 5 stands at x = 100. A track ending at 0
    // puts them all at 0 instead of dividing by it.
    place.x = top > 0 ? width / static_cast<float>(top) * static_cast<float>(data.products[step].value) : 0;
    marker.GetNode().SetLocalPosition(place);
    _markers.emplace_back(&marker);
  }
  if (!arrowTransform) return;
  // Copied, so the arrow goes to the grade that the markers were built with, even if the state
  // changes before the tween ends.
  const int grade = data.Grade;
  Tweens::Scale(*arrowTransform, 1, kArrowSeconds).WhenDone(this, [this, grade] { PointArrowAt(grade); });
}

void LevelsPassingEventPopup::PointArrowAt(int grade) {
  if (_markers.empty() || !arrowTransform) return;
  // Held within the markers: of three, grade 5 picks the last and -1 the first. The check for none
  // above keeps the subtraction from wrapping around.
  const std::size_t index = std::min(static_cast<std::size_t>(std::max(grade, 0)), _markers.size() - 1);
  if (!_markers[index]) return;
  Vec3 place = arrowTransform->Position();
  // Only x is taken over, so the arrow keeps its height. Both sides use `Position` rather than the
  // local one, which would depend on each node's parent.
  place.x = _markers[index]->GetNode().Position().x;
  arrowTransform->SetPosition(place);
}

// Reads the state afresh, since the bar has been running since the popup opened. Once the grade
// reaches the number of products there is no next reward, and the block is switched off.
void LevelsPassingEventPopup::ShowNextReward() {
  const std::shared_ptr<MiniEventData> data = GetEventData();
  if (!data || !popupAnimation) return;
  if (data->Grade >= static_cast<int>(data->products.size())) {
    popupAnimation->GetNode().SetActive(false);
    return;
  }
  const ProductData& next = data->products[static_cast<std::size_t>(data->Grade)];
  if (popupText) {
    const Ref<LocalizationWrapper> texts = _contexts->Localization();
    const std::string text =
        texts ? texts->GetText(playLevelTextLocalization, kTextCategory) : playLevelTextLocalization;
    // The number put in is what is still to go: 3 for a product at 10 when the current value is 7.
    popupText->text = LocalizationWrapper::WithNumber(text, next.value - data->CurrentValue);
  }
  if (popupGroup && rewardPrefab) {
    const std::size_t shown = std::min(next.rewards.size(), kMostRewardsShown);
    for (std::size_t line = 0; line < shown; ++line) {
      RewardElement& element = rewardPrefab.Instantiate(popupGroup.Get());
      element.GetNode().name = fmt::format("LevelsPassingReward{}", line + 1);
      // The sprite id is built from the name of the reward type, so the registered sprites have to
      // follow those names.
      element.SetSprite(_contexts->SpriteManager().ById("reward" + EnumName(next.rewards[line].type)));
      element.SetText(fmt::format("{}", next.rewards[line].count));
    }
  }
  // An earlier opening may have switched the block off, so it is switched on before its clip
  // plays.
  popupAnimation->GetNode().SetActive(true);
  popupAnimation->Play(kShowClip);
}

}  // namespace ember
