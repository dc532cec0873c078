/*
 * Turns saves into SaveData request entities and keeps them from piling up, and also handles stars
 * and purchases. A save whose types are already pending reuses that request and starts a delayed
 * routine, which folds whatever is still unhandled into one new request.
 */
#include "ecs/contexts/player_data_context.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/core/engine_log.h"
#include "engine/routines/routine.h"
#include "foundation/coroutine_helper.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(PlayerData, EMBER_PLAYER_DATA_COMPONENTS)

namespace {

// Time in seconds that pending requests get to be handled before they are merged.
constexpr float kSaveCleanUpDelay = 0.3f;

}  // namespace

void PlayerDataContext::Save(DataTypes types) {
  const Ref<PlayerDataEntity> pending = FindSaveRequest(types);
  if (!pending) return CreateEntity().AddSaveData(types);

  // It may have been made while nothing was listening.
  pending->ReplaceSaveData(types);
  StartClearSaveGarbage();
}

void PlayerDataContext::Save() {
  if (!HaveCurrentSaveData(DataTypes::All)) EngineLog::Message("Do Save Profile");
  Save(DataTypes::All);
}

bool PlayerDataContext::HaveCurrentSaveData(DataTypes types) { return static_cast<bool>(FindSaveRequest(types)); }

// Only an exact match counts: a pending request for All is not found when a part of it is asked
// for, so that part gets its own request.
Ref<PlayerDataEntity> PlayerDataContext::FindSaveRequest(DataTypes types) {
  for (PlayerDataEntity& request : Group(PlayerDataMatcher::SaveData()).Entities()) {
    if (request.saveData().value == types) return request;
  }
  return nullptr;
}

void PlayerDataContext::StartClearSaveGarbage() { CoroutineHelper::Instance().StartRoutine(ClearSaveData()); }

Routine PlayerDataContext::ClearSaveData() {
  co_await Seconds{kSaveCleanUpDelay};
  const EntityList<PlayerDataEntity> requests = Group(PlayerDataMatcher::SaveData()).Entities();
  // The requests were handled during the wait, so there is nothing to repeat.
  if (requests.IsEmpty()) co_return;

  // The union keeps every requested type: requests for A and for B end as one for A and B.
  DataTypes unwritten = DataTypes::None;
  for (PlayerDataEntity& request : requests) {
    unwritten = unwritten | request.saveData().value;
    request.Destroy();
  }
  CreateEntity().AddSaveData(unwritten);
}

void PlayerDataContext::SpentStars(int amount) {
  // An amount that CanSpent refuses changes nothing, and the caller is not told.
  if (CanSpent(amount)) ReplaceStars(stars().value - amount);
}

void PlayerDataContext::AddPurchase(const std::string& purchase) {
  if (!hasPurchasesData()) return;
  std::vector<std::string>& purchases = purchasesData().value;
  // The list is edited in place, and a purchase already in it is not added twice.
  if (std::ranges::find(purchases, purchase) == purchases.end()) purchases.push_back(purchase);
}

std::vector<std::string> PlayerDataContext::GetPurchases() const {
  return hasPurchasesData() ? purchasesData().value : std::vector<std::string>();
}

bool PlayerDataContext::IsHavePurchasing() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // A missing FirstInApp reads as 0, which leaves the answer to the flag.
  return player.GetIntValue("FirstInApp", 0) > 0 ||
         (player.hasIsHavePurchasesData() && player.isHavePurchasesData().value);
}

}  // namespace ember
