/*
 * Opens the chest of the step reached, lets the step's rewards fly out of it, and pays when the
 * button is pressed. Enabling clears the elements of the last showing and moves the parent's
 * canvas in front of the main camera; disabling undoes the canvas change. Opening is a chain: the
 * chest's clip, the event at its end, the building of the elements, and a frame later their
 * flight. Without a chest or its clip, the chain starts at the rewards.
 */
#include "events/popups/levels_passing_event_reward_popup.h"

#include <ranges>

#include <fmt/format.h>

#include "economy/windows/reward_element.h"
#include "ecs/contexts.h"
#include "engine/animation/figures/cutout_figure.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/type_name.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "events/calendar/mini_event_data.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"

namespace ember {
namespace {

constexpr const char* kMissingEvent = "LevelsPassingEventPopup: error in name";

}  // namespace

void LevelsPassingEventRewardPopup::Describe(Fields& fields) {
  EventPopupBase::Describe(fields);
  fields("skeletonGraphic", skeletonGraphic);
  fields("animationName", animationName);
  fields("rewardPrefab", rewardPrefab);
  fields("rootRewardObject", rootRewardObject);
  fields("rootStartFlyObject", rootStartFlyObject);
  fields("flyTime", flyTime);
  fields("flyDelayBetweenElements", flyDelayBetweenElements);
  fields("button", button);
  fields.Action("OnGiveReward", this, &LevelsPassingEventRewardPopup::OnGiveReward);
}

// The canvas sits on the popup's parent, so a change to it reaches beyond this popup. Null without
// a parent or a canvas, and then nothing is changed or put back.
Canvas* LevelsPassingEventRewardPopup::ParentCanvas() const {
  Node* parent = GetNode().Parent();
  return parent ? parent->Get<Canvas>() : nullptr;
}

void LevelsPassingEventRewardPopup::DoEnable() {
  EventPopupBase::DoEnable();
  if (button) button->alpha = 0;
  if (rootRewardObject) {
    for (Node* child : rootRewardObject->Children()) {
      if (child->Get<RewardElement>()) child->Destroy();
    }
  }
  // The chest is drawn with the popup, in front of the main camera. The layer stays: it is not given back, and every
  // popup after this one would go under the top panel.
  if (Canvas* canvas = ParentCanvas()) {
    // Both values must be kept before they are overwritten, since OnDisableAction writes them
    // back. The camera is not kept.
    lastRenderMode = canvas->mode;
    lastPlaneDistance = canvas->planeDistance;
    canvas->mode = CanvasMode::Camera;
    canvas->camera = OrthoCamera::Main();
    canvas->planeDistance = 0;
  }
}

void LevelsPassingEventRewardPopup::OnDisableAction() {
  EventPopupBase::OnDisableAction();
  if (Canvas* canvas = ParentCanvas()) {
    canvas->mode = lastRenderMode;
    canvas->planeDistance = lastPlaneDistance;
  }
}

void LevelsPassingEventRewardPopup::OnOpenAction() {
  EventPopupBase::OnOpenAction();
  // Only an opening allows a press again, so each showing pays once at most.
  _isTaken = false;
  const std::shared_ptr<MiniEventData> data = GetEventData();
  if (!data) {
    Log::MessageError(kMissingEvent);
    return;
  }
  if (!skeletonGraphic) {
    ShowRewards();
    return;
  }
  CutoutFigure& chest = *skeletonGraphic;
  // A step without a skin of its own keeps the one the chest wears: Grade 3 asks for "chest3" and
  // sets it only if the figure has it.
  if (const std::string skin = fmt::format(kSkinFormat, data->Grade); chest.HasSkin(skin)) chest.SetSkin(skin);
  // An opening cut short can leave the handler in place. Taking it off first keeps one clip from
  // building the rewards twice.
  chest.Finished.Remove(this, &LevelsPassingEventRewardPopup::OnChestOpened);
  if (!chest.HasClip(animationName)) {
    ShowRewards();
    return;
  }
  chest.Finished.Add(this, &LevelsPassingEventRewardPopup::OnChestOpened);
  chest.Play(animationName, false);
}

void LevelsPassingEventRewardPopup::OnChestOpened(const std::string& clip) {
  // The end of another clip leaves the handler on, still waiting for the opening clip.
  if (clip != animationName) return;
  if (skeletonGraphic) skeletonGraphic->Finished.Remove(this, &LevelsPassingEventRewardPopup::OnChestOpened);
  if (!GetEventData()) {
    Log::MessageError(kMissingEvent);
    return;
  }
  ShowRewards();
}

void LevelsPassingEventRewardPopup::ShowRewards() {
  const std::shared_ptr<MiniEventData> data = GetEventData();
  if (!data || !rootRewardObject || !rewardPrefab) return;
  // LastGrade is an index from 0. Out of range, no elements are built, and the button still fades
  // in.
  if (data->LastGrade >= 0 && data->LastGrade < static_cast<int>(data->products.size())) {
    const std::vector<RewardData>& lines = data->products[static_cast<std::size_t>(data->LastGrade)].rewards;
    for (const RewardData& line : lines | std::views::take(kMostRewardsShown)) {
      RewardElement& element = rewardPrefab.Instantiate(rootRewardObject.Get());
      element.SetSprite(_contexts->SpriteManager().ById("reward" + EnumName(line.type)));
      element.SetText(fmt::format("{}", line.count));
    }
  }
  // The new elements have found their places in the layout by the next frame.
  Tweens::After(this, 0, [this] { FlyRewards(); });
  if (button) Tweens::Fade(*button, 1, flyTime).Eased(Ease::InOutSine);
}

void LevelsPassingEventRewardPopup::FlyRewards() {
  if (!rootRewardObject) return;
  const Vec2 start = rootStartFlyObject ? rootStartFlyObject->AnchoredPosition() : Vec2(0, 0);
  int order = 0;
  for (Node* child : rootRewardObject->Children()) {
    RewardElement* element = child->Get<RewardElement>();
    if (!element) continue;
    ++order;
    // The order counts reward elements only and starts at 1, so with a delay of 0.15 the first
    // waits 0.15 s and the second 0.3 s.
    const float delay = flyDelayBetweenElements * static_cast<float>(order);
    if (const Ref<Node>& moving = element->moveRectTranform) {
      // The moving part's position is relative to its element: a start of (0, -200) and an element
      // at (150, 0) give (-150, -200). Flying to (0, 0) then ends at the element's own place, and
      // the layout is never touched.
      moving->SetAnchoredPosition(start - child->AnchoredPosition());
      Tweens::MoveAnchored(*moving, Vec2(0, 0), flyTime).Delayed(delay).Eased(Ease::InOutSine);
    }
    if (CanvasGroup* group = child->Get<CanvasGroup>()) {
      // Half the flight time makes an element fully visible midway.
      Tweens::Fade(*group, 1, flyTime / 2).Delayed(delay).Eased(Ease::InOutSine);
    }
  }
}

void LevelsPassingEventRewardPopup::OnGiveReward() {
  // A press during the global block is dropped before _isTaken is set, so a later one still pays.
  if (_contexts->GlobalButtonsBlocking || _isTaken) return;
  // A second press while the popup goes away would pay the next step, which it does not show.
  _isTaken = true;
  EventProgress();
  Close();
}

}  // namespace ember
