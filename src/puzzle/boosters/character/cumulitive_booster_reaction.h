/// The turn reaction of a character booster. Once enough chips of its colour have gone, the next reaction phase fires
/// it: the counter starts again from 0, the character plays its booster animation, and when the character hands the
/// object over, the character's own `Action` works on the board. Each character derives one (see
/// character_booster_reactions.h); only the one whose booster the level names stays in the level.
///
/// A level whose booster has no figure to hand the object over has no character booster at all, rather than a charge
/// that waits for ever.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class CumulativeBoosterCharacterController;
class CumulitiveBooster;
class Node;

class CumulitiveBoosterReaction : public Reaction {
 public:
  static constexpr const char* flySound = "CharacterBooster";
  static constexpr int kPriority = -600;

  using FlyBoosterAction = std::function<void()>;

  explicit CumulitiveBoosterReaction(ember::Match3Root& match3Root) : Reaction(match3Root) {}

  /// The flight's bend and its length.
  float Percent = 0.4f;
  float Power = 2;
  float FlyTime = 1;
  bool characterAnimationEnd = false;

  int GetPriority() const override { return kPriority; }
  Routine React(SlotManager& slotManager) override;
  ReactionType GetReactionType() const override { return static_cast<ReactionType>(kMoveAndMatch); }
  /// The level's booster is this character's, and its figure is there to fire it.
  bool IsSuitable() const override;

  void AnimationEnd() { characterAnimationEnd = true; }
  /// The cell the character aims at, marked as chosen; none when no cell will do.
  Slot* GetTargetSlot();

 protected:
  static constexpr int kMoveAndMatch = static_cast<int>(ReactionType::Move) | static_cast<int>(ReactionType::Match);

  /// What the character does to the board.
  virtual Routine Action() = 0;
  /// Flies the booster object to `targetPosition` and calls `action` once it is there.
  Routine FlyBooster(Vec3 targetPosition, FlyBoosterAction action);
  /// Whether the session's booster is of the reaction's own class.
  virtual bool IsOwnBooster(const CumulitiveBooster& booster) const = 0;

  CumulitiveBooster& Booster() const;
  CumulativeBoosterCharacterController* Controller() const;

 private:
  /// Owns the subscriptions to the character.
  Object _listening;
  std::vector<Ref<Node>> _inFlight;
};

/// The reaction of one character's booster class.
template <class BoosterClass>
class CharacterReaction : public CumulitiveBoosterReaction {
 public:
  using CumulitiveBoosterReaction::CumulitiveBoosterReaction;

 protected:
  bool IsOwnBooster(const CumulitiveBooster& booster) const override {
    return dynamic_cast<const BoosterClass*>(&booster) != nullptr;
  }
};

}  // namespace ember
