/*
 * Shows the picture for the money box's state and flies a few coins to the button. The flight is a
 * routine that waits for a quiet moment, then launches copies of the coin prefab on the topmost
 * node above the button. Each coin moves by its own tween and destroys itself at the end.
 */
#include "events/buttons/event_money_box_button.h"

#include "ecs/contexts.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/random.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "foundation/coroutine_helper.h"
#include "foundation/registries/prefabs_manager.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

constexpr int kCoinCount = 3;
constexpr float kFirstWaitSeconds = 1;
constexpr float kQuietPollSeconds = 1;
constexpr float kCoinSpacingSeconds = 0.1f;
constexpr float kCoinJitterSeconds = 0.1f;

/// The canvas that the button is drawn on: the coins fly on it.
Node& CanvasRoot(Node& node) {
  Node* root = &node;
  while (root->Parent()) root = root->Parent();
  return *root;
}

// The coin starts where its template places it on the canvas, and `index` staggers the launches.
void LaunchCoin(const Node& coinTemplate, Node& canvas, Vec3 target, float flyTime, int index) {
  Node& coin = coinTemplate.Instantiate(&canvas);
  const Vec3 start = coin.Position();
  // The path bends through a point a third of the way across and half of the way up: from (0, 0)
  // to (300, 200) it passes (100, 100).
  const Vec3 middle{start.x + (target.x - start.x) / 3, start.y + (target.y - start.y) * 0.5f, start.z};
  // The third coin, index 2, leaves after 0.2 to 0.3 seconds.
  const float delay = static_cast<float>(index) * kCoinSpacingSeconds + Random().Range(0.0f, kCoinJitterSeconds);
  // The coin may be gone before its tween is done, so the reference is tested before use.
  const Ref<Node> flying = &coin;
  Tweens::MoveAlong(coin, {middle, target}, flyTime).Eased(Ease::InOutSine).Delayed(delay).WhenDone(&coin, [flying] {
    if (flying) flying->Destroy();
  });
}

Routine FlyCoins(Ref<EventMoneyBoxButton> button) {
  co_await Seconds{kFirstWaitSeconds};
  while (button && !QuietMoment::IsQuiet(Contexts::sharedInstance())) co_await Seconds{kQuietPollSeconds};
  // The loop also ends when the button has gone during the wait, and what follows needs the
  // button.
  if (!button) co_return;
  const PrefabObject& coin = Contexts::sharedInstance().PrefabManager().ById(button->coinsPrefab);
  if (!coin.GameObject) co_return;
  Node& canvas = CanvasRoot(button->GetNode());
  // Read after the wait, so the coins head for where the button is now.
  const Vec3 target = button->GetNode().Position();
  for (int index = 0; index < kCoinCount; ++index) LaunchCoin(*coin.GameObject, canvas, target, button->flyTime, index);
}

}  // namespace

void EventMoneyBoxButton::Describe(Fields& fields) {
  EventPopupButton::Describe(fields);
  fields("imageStates", imageStates);
  fields("coinsPrefab", coinsPrefab);
  fields("flyTime", flyTime);
}

void EventMoneyBoxButton::SetVisualState(int state) {
  // A state without a picture leaves the present one in place.
  if (state < 0 || state >= static_cast<int>(imageStates.size()) || !eventImage) return;
  eventImage->sprite = imageStates[static_cast<std::size_t>(state)];
}

// Returns at once; the routine holds a `Ref` to the button and tests it after each wait.
void EventMoneyBoxButton::CoinsFly() { CoroutineHelper::Instance().StartRoutine(FlyCoins(this)); }

}  // namespace ember
