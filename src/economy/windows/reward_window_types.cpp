/*
 * Registers the concrete windows, the gift button and the reward element in one call;
 * `BaseRewardWindow` stays out because it is abstract.
 */
#include "economy/windows/reward_window_types.h"

#include "economy/windows/reward_click_system.h"
#include "economy/windows/reward_element.h"
#include "economy/windows/reward_windows.h"
#include "engine/data/record.h"

namespace ember {

void RegisterRewardWindowTypes(TypeRegistry& types) {
  types.Add<BigRewardWindow, RewardADSQuestWindow, RewardButton, RewardElement, RewardWindow>();
}

}  // namespace ember
