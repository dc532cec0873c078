/*
 * Switches one image between its ordinary and its premium sprite, and can turn the whole node off.
 * Creation stores the image and its ordinary sprite, injection registers the entity and applies
 * premium data that is already there, and a later ApplyChanges picks again between the same two
 * sprites.
 */
#include "ui/hud/premium_object.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "persistence/premium_data.h"

namespace ember {

void PremiumObject::Describe(Fields& fields) {
  GameUIInjectable::Describe(fields);
  fields("premiumSprite", premiumSprite);
  fields("premiumDisable", premiumDisable);
  fields.Action("ApplyChanges", this, &PremiumObject::ApplyChanges);
}

void PremiumObject::OnCreate() {
  image = GetNode().Require<UiImage>();
  // Remembered once, so that neither a repeated call nor one without premium loses the ordinary look.
  lastSprite = image->sprite;
}

void PremiumObject::AfterInjection() {
  Entity->SetPremiumUI(true);
  Entity->AddName(GetPrefix() + GetNode().name);
  if (_contexts->playerData.hasPremiumData()) ApplyChanges();
}

// Premium data must exist once the guard is passed, which AfterInjection checks before it calls.
// The guard itself covers a call that comes before injection or creation.
void PremiumObject::ApplyChanges() {
  if (!_contexts || !image) return;
  const bool isPremium = _contexts->playerData.premiumData().value->PremiumActived;
  image->sprite = isPremium ? premiumSprite : lastSprite;
  if (isPremium && premiumDisable) GetNode().SetActive(false);
}

}  // namespace ember
