/*
 * Holds the steps that boosters share around the routine each of them supplies: setup, sounds,
 * reporting the end of a use and removal. The result travels through the shared
 * `BoosterAssistant`, not through a return value, so a routine calls `EndUse` before it destroys
 * its object.
 */
#include "puzzle/boosters/a_booster.h"

#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/boosters/booster_assistant.h"

namespace ember {

void ABooster::Initialize() {
  ALiveContent::Initialize();
  if (sound) sound->Inject(RunTimeData.Get());
}

// `typeid(*this)` sees the object's real class, so a call through an `ABooster` pointer still
// gives the derived name. Renaming a booster class therefore changes its inventory id.
std::string ABooster::Id() const { return TypeName(typeid(*this)); }

std::vector<std::string> ABooster::GetSoundNames() const { return {kBeginSound, kUsedSound}; }

// Looks only for what is still unset, so a reference that is already there wins over the component
// on the booster's own node.
void ABooster::OnAdditionalValidate() {
  if (!sound) sound = GetNode().Get<ContentSound>();
  if (!animator) animator = GetNode().Get<ContentAnimator>();
}

void ABooster::OnKill() {
  ALiveContent::OnKill();
  DestroySelf();
}

void ABooster::PlaySound(const char* name) {
  if (sound) sound->Play(name);
}

// Touches only the runner's state; stopping the listeners and removing the object stay with the
// caller.
void ABooster::EndUse(bool canceled) {
  ember::BoosterAssistant& runner = BoosterAssistant();
  runner.BoosterMode.reset();
  runner.LastBoosterWasCanceled = canceled;
}

// Reached from `OnKill` as well as from a booster's own routine, hence the check that the object
// is still alive.
void ABooster::DestroySelf() {
  if (IsAlive()) GetNode().Destroy();
}

void ABooster::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("BoosterNameKey", BoosterNameKey);
  fields("Description", Description);
  fields("animator", animator);
  fields("sound", sound);
  fields("Price", Price);
  fields("MultiBuySale", MultiBuySale);
  fields("Icon", Icon);
  fields("BuyAmount", BuyAmount);
  fields("BuyMultiAmount", BuyMultiAmount);
  fields("TutorReward", TutorReward);
  fields("useBySimpleTap", useBySimpleTap);
  fields("IconOffsetInBuyMenu", IconOffsetInBuyMenu);
  fields("KeyInCollection", KeyInCollection);
}

}  // namespace ember
