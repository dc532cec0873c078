/// A level's character booster: the colour whose chips charge it, the kills a charge takes by default, the look of its
/// character, and the object that the character holds out when the charge fires. The session makes one from the
/// template that the level record names; each character derives its own class (see character_boosters.h) so that its
/// reaction can recognise it.
///
/// The object in the hand is made on the first charge, when the character's animation shows it, and reused for every
/// later one: the action hides it, and the next charge's animation brings it back.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/graphics/drawable.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/boosters/character/buster_decoration_desc.h"

namespace ember {

class CumulativeBoosterCharacterController;

class CumulitiveBooster : public Match3Root {
 public:
  ember::BusterDecorationDesc BusterDecorationDesc;
  ItemColor Color = ItemColor::Unknown;
  /// Kills per charge when the level record gives none.
  int Amount = 0;
  Ref<Node> BoosterObject;
  Ref<Node> trailEffect;
  std::string trailEffectName = "3KA";
  Ref<CumulativeBoosterCharacterController> boosterController;

  /// Shows the object in the character's hand; the character's animation calls for it.
  virtual void CreateBooster();
  /// Lets go of the hand, so that the object can fly from where it is.
  void Reset();
  void HideBoosterObject();
  void SetActiveTrailEffect(bool active);
  void SetMasking(Masking interaction);
  void DisableMasking() { SetMasking(Masking::None); }

  void Describe(Fields& fields) override;

 private:
  /// The figure's bone that holds the object: "booster", or else its last bone.
  static Node* HoldingBone(Node& figure);
  void FollowHand(Node& figure);
};

}  // namespace ember
