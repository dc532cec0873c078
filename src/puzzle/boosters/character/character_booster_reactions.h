/// What each character does to the board when its booster fires.
///
/// Marla, Dorrin and Osric fly the object to a chosen cell and set off a bomb there; Duvirir and Vorire fly it there
/// and set off a mix of two special chips; Tibbs sends butterflies after chips of one colour; Finn sends airplanes
/// from the hand.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/item_color.h"
#include "puzzle/boosters/character/character_boosters.h"
#include "puzzle/boosters/character/cumulitive_booster_reaction.h"

namespace ember {

class AChip;
class ASlotContent;

/// Flies to the target and puts a bomb there, which goes off at once. A bomb that already stands in the cell goes off
/// first, and the character's is put there once it has left.
template <class BoosterClass>
class FlyAndPlaceReaction : public CharacterReaction<BoosterClass> {
 public:
  using CharacterReaction<BoosterClass>::CharacterReaction;

 protected:
  Routine Action() override;
  /// A pooled bomb of the character's kind, which serves as the template of the placed one.
  virtual ASlotContent* EmitBomb() = 0;
  /// Whether the action lasts while the reference bomb is still about.
  virtual bool WaitsForBomb() const { return false; }
};

class MarlaBoosterReaction final : public FlyAndPlaceReaction<MarlaBooster> {
 public:
  using FlyAndPlaceReaction::FlyAndPlaceReaction;

 protected:
  ASlotContent* EmitBomb() override;
};

class DorrinBoosterReaction final : public FlyAndPlaceReaction<DorrinBooster> {
 public:
  using FlyAndPlaceReaction::FlyAndPlaceReaction;

 protected:
  ASlotContent* EmitBomb() override;
};

class OsricReaction final : public FlyAndPlaceReaction<OsricBooster> {
 public:
  using FlyAndPlaceReaction::FlyAndPlaceReaction;

 protected:
  ASlotContent* EmitBomb() override;
  bool WaitsForBomb() const override { return true; }
};

/// Flies to the target and sets off the swap rule's mix of two special chips there. A rule that has no mix for the
/// pair gets the first chip of the pair set off alone.
class DuvirirReaction final : public CharacterReaction<DuvirirBooster> {
 public:
  using CharacterReaction::CharacterReaction;

 protected:
  Routine Action() override;
};

class VorireReaction final : public CharacterReaction<VorireBooster> {
 public:
  using CharacterReaction::CharacterReaction;

 protected:
  Routine Action() override;
};

class TibbsBoosterReaction final : public CharacterReaction<TibbsBooster> {
 public:
  /// Units a second.
  static constexpr float FlySpeed = 10;
  static constexpr float DelayBetweenLines = 0.05f;
  static constexpr float WaitTimeAfterAllCreated = 0.5f;
  /// Between the start effect and the first butterfly.
  static constexpr float kStartDelay = 0.25f;

  using CharacterReaction::CharacterReaction;

 protected:
  Routine Action() override;

 private:
  /// Sends one butterfly after `chip`, which hits its cell on arrival.
  void SendButterfly(AChip& chip, Vec3 from, ItemColor color);

  /// The butterflies in flight; shared with their landings, which may come after the level has let go of the
  /// reaction.
  std::shared_ptr<std::vector<Ref<Node>>> _animated = std::make_shared<std::vector<Ref<Node>>>();
};

class FinnBoosterReaction final : public CharacterReaction<FinnBooster> {
 public:
  using CharacterReaction::CharacterReaction;

 protected:
  Routine Action() override;
};

}  // namespace ember
