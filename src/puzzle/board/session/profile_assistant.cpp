/*
 * Brings the player's data into shape when a puzzle scene starts, then hands over to the level.
 * `OnStart` runs its steps in an order that matters: the test settings may replace the current
 * level in the shared player data, `SettleBoosterUnlocks` reads that level, and the level itself
 * starts last, with the locks already settled. Scenes without a `LevelAssistant` still get their
 * tags, test settings and locks.
 */
#include "puzzle/board/session/profile_assistant.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/utils/scene_helpers.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"

namespace ember {

void ProfileAssistant::Describe(Fields& fields) {
  SceneAssistant<ProfileAssistant>::Describe(fields);
  fields("LevelAssistant", LevelAssistant);
}

void ProfileAssistant::OnBuilt() {
  if (LevelAssistant) return;
  if (const Scene* scene = GetNode().GetScene()) LevelAssistant = scene->FindFirst<ember::LevelAssistant>(Among::All);
}

void ProfileAssistant::OnStart() {
  RegisterTags();
  ApplyTestSettings();
  SettleBoosterUnlocks();
  if (LevelAssistant) LevelAssistant->StartLevel(Contexts::Match3Level());
}

void ProfileAssistant::RegisterTags() {
  const Scene* scene = GetNode().GetScene();
  if (!scene) return;
  for (Node* root : scene->Roots()) {
    for (ObjectTag* tagged : root->GetAllInChildren<ObjectTag>(Among::All)) tagged->Add();
  }
}

void ProfileAssistant::ApplyTestSettings() {
  const Preferences& prefs = Prefs();
  // The key is tested first because the default of 1 would otherwise replace the player's own
  // level.
  if (prefs.HasKey(M3Paths::TargetLevelPrefKey)) {
    Contexts::sharedInstance().playerData.ReplaceCurrentMatch3Level(prefs.GetInt(M3Paths::TargetLevelPrefKey, 1));
  }
  if (prefs.HasKey(M3Paths::TestTimeScaleKey)) GameTime::SetScale(prefs.GetFloat(M3Paths::TestTimeScaleKey, 1.0f));
}

void ProfileAssistant::SettleBoosterUnlocks() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // The component values are read below without another test, so if either is missing the locks
  // stay as they are.
  if (!player.hasBoosterData() || !player.hasCurrentMatch3Level()) return;
  const RunTimeData* hub = RunTimeData::SharedInstance();
  // A replay lends the inventory as it was settled when the level was recorded.
  if (hub && hub->ReplayManager && hub->ReplayManager->LendsBoosters()) return;
  const std::shared_ptr<BoosterData> boosters = player.boosterData().value;
  const int level = player.currentMatch3Level().value;
  ember::TutorialManager* tutorial = hub ? hub->TutorialManager.Get() : nullptr;

  // Without a tutorial this stays 0, and every level from 1 up unlocks all three boosters.
  int lastUnlockLevel = 0;
  if (tutorial) {
    for (const auto& info : tutorial->BoostersTutorInfo.BoostersUnlockInfos) {
      lastUnlockLevel = std::max(lastUnlockLevel, info.unlockOnLevel);
    }
  }
  // The last unlock level itself still counts as tutorial: with unlocks on levels 8 and 12, level
  // 12 goes by the saved flags and level 13 opens everything.
  if (level > lastUnlockLevel) {
    for (const char* name : kInLevelBoosters) boosters->ChangeLock(name, true, 0);
  } else {
    const auto tutor = Extensions::Load(Paths::BoosterTutorDataFilePath(), BoosterTutorData::Default());
    boosters->ChangeLock("SlingshotBooster", tutor.SlingshotBoosterUnlocked, 0);
    boosters->ChangeLock("ZivaverBooster", tutor.ZivaverBoosterUnlocked, 0);
    boosters->ChangeLock("GloveBooster", tutor.GloveBoosterUnlocked, 0);
    if (tutorial) tutorial->BoostersAvailabilityCheck(level);
  }
  // The locks were changed in place through the shared pointer, so this sets the same object
  // again, not a copy.
  player.ReplaceBoosterData(boosters);
}

}  // namespace ember
