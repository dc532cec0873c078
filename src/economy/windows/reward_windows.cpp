/*
 * Fills the two reward layouts and flies icons to the top panel as coins and lives are credited.
 * Both versions of `SetReward` call `StoreRewards` first and then read the member `rewards`, since
 * the parameter has been moved from. The layouts differ in when they credit: the big one before
 * the flight, the single one at its end. Without a top panel both credit at once.
 */
#include "economy/windows/reward_windows.h"

#include <fmt/format.h>

#include "economy/windows/reward_element.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/streams/stream.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

// The sprite id is built from the enumerator's name, `HeartInf` giving "rewardHeartInf", so
// renaming a reward type also changes which sprite is looked up.
SpriteRef RewardSprite(Contexts* contexts, RewardType type) {
  if (!contexts) return {};
  return contexts->SpriteManager().ById(fmt::format("reward{}", EnumName(type)));
}

Ref<TopPanel> Panel(Contexts* contexts) {
  return contexts && contexts->gameUI.hasTopPanel() ? contexts->gameUI.topPanel().value : nullptr;
}

Vec3 FlightStart(const Ref<UiImage>& image, const Node& fallback) {
  return image ? image->GetNode().Position() : fallback.Position();
}

}  // namespace

void BigRewardWindow::Describe(Fields& fields) {
  BaseRewardWindow::Describe(fields);
  fields("_rewardElements", _rewardElements);
}

void BigRewardWindow::SetReward(std::vector<Reward> list, bool temporary, std::string source) {
  StoreRewards(std::move(list), temporary, std::move(source));
  // With five rewards and three elements, `shown` is 3 and the last two entries get no picture;
  // with two rewards, the third element is hidden.
  const std::size_t shown = std::min(rewards.size(), _rewardElements.size());
  if (rewards.size() > shown) {
    EngineLog::Warning(fmt::format("{} rewards for {} places: the rest are granted unseen", rewards.size(), shown));
  }
  for (std::size_t index = 0; index < _rewardElements.size(); ++index) {
    const Ref<RewardElement>& element = _rewardElements[index];
    if (!element) continue;
    // Set both ways, because an element hidden for a shorter list must come back for a longer one.
    element->GetNode().SetActive(index < shown);
    if (index >= shown) continue;
    element->SetSprite(RewardSprite(_contexts, rewards[index].type));
    element->SetText(RewardLine(rewards[index]));
  }
}

// Trying `_walkIndex` first lets two entries of one type each fly from their own element. The type
// check guards against an index that does not fit the entry, and an entry past the end falls
// through to the search. The result may be null, and the window keeps ownership of it.
const RewardElement* BigRewardWindow::ElementFor(RewardType rewardType) const {
  const auto index = static_cast<std::size_t>(_walkIndex);
  if (index < rewards.size() && index < _rewardElements.size() && _rewardElements[index] &&
      rewards[index].type == rewardType) {
    return _rewardElements[index].Get();
  }
  for (std::size_t other = 0; other < rewards.size() && other < _rewardElements.size(); ++other) {
    if (rewards[other].type == rewardType && _rewardElements[other]) return _rewardElements[other].Get();
  }
  return nullptr;
}

void BigRewardWindow::ShowRewardAnimation(RewardType rewardType, int count) {
  // Each entry is credited once, whatever other entries of its type the list holds.
  CreditCoinsOrLives(rewardType, count);
  const Ref<TopPanel> panel = Panel(_contexts);
  const RewardElement* element = ElementFor(rewardType);
  // The credit is already made, so leaving here loses only the flight.
  if (!panel || !element) return;
  static_cast<void>(panel->LaunchReward(rewardType, count, FlightStart(element->imageElement, element->GetNode()))
                        .Subscribe(panel.Get()));
}

void BigRewardWindow::OnDisableAction() {
  BaseRewardWindow::OnDisableAction();
  // Back to opaque white, so that a tint or fade does not carry over to the next opening.
  if (titleName) titleName->color = Rgba{1, 1, 1, 1};
}

void RewardWindow::Describe(Fields& fields) {
  BaseRewardWindow::Describe(fields);
  fields("_rewardImage", _rewardImage);
  fields("_rewardText", _rewardText);
}

void RewardWindow::SetReward(std::vector<Reward> list, bool temporary, std::string source) {
  StoreRewards(std::move(list), temporary, std::move(source));
  // An empty list leaves the previous picture and text in place.
  if (rewards.empty()) return;
  if (rewards.size() > 1) EngineLog::Error("Wrong reward window");
  if (_rewardImage) _rewardImage->sprite = RewardSprite(_contexts, rewards.front().type);
  if (_rewardText) _rewardText->text = RewardLine(rewards.front());
}

// The callback holds copies of the type, count and source and uses the static overload, so it
// never touches the window. With no panel there is no flight to wait for, and the member overload
// credits immediately.
void RewardWindow::ShowRewardAnimation(RewardType rewardType, int count) {
  const Ref<TopPanel> panel = Panel(_contexts);
  if (!panel) return CreditCoinsOrLives(rewardType, count);
  // The flight lives on the panel, and credits when it ends in any way: the window may close or go meanwhile.
  const auto credit = [rewardType, count, source = rewardSource] { CreditCoinsOrLives(rewardType, count, source); };
  static_cast<void>(panel->LaunchReward(rewardType, count, FlightStart(_rewardImage, GetNode()))
                        .Finally(credit)
                        .Subscribe(panel.Get()));
}

}  // namespace ember
