#include "puzzle/ui/tutorial/tutorial_manager.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "engine/data/fields.h"
#include "persistence/boosters/booster_data.h"

namespace ember {

void TutorialManager::DetailedUnlockInfo::Describe(Fields& fields) {
  fields("type", type);
  fields("unlockOnLevel", unlockOnLevel);
  fields("unlockOnMove", unlockOnMove);
  fields("isCompleted", isCompleted);
}

void TutorialManager::BoostersTutor::Describe(Fields& fields) { fields("BoostersUnlockInfos", BoostersUnlockInfos); }

void TutorialManager::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("BoostersTutorInfo", BoostersTutorInfo);
}

void TutorialManager::BoostersAvailabilityCheck(int level) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasBoosterData()) return;
  BoosterData& boosters = *player.boosterData().value;
  for (const DetailedUnlockInfo& info : BoostersTutorInfo.BoostersUnlockInfos) {
    if (info.unlockOnLevel < level) boosters.ChangeLock(BoosterData::GetBoosterNameByType(info.type), true, 0);
  }
}

void TutorialManager::BlockBoosterButtons(bool block) {
  _boosterButtonsBlocked = block;
  // TODO(#7): grey the booster bar's buttons, once the bar exists.
}

}  // namespace ember
