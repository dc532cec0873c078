/// A turn reaction: a board feature that acts once a turn, after the player's move has been resolved and the board is
/// still (dough that spreads, fireflies, cells that transform, the charged character booster), or once before the first
/// move (the pre-level boosters).
///
/// The session makes one of every registered reaction type when the board has been built, keeps the suitable ones and
/// runs them by priority, smallest first. A reaction reports how the turn goes on by yielding a `ReactionResult`; only
/// the last one it yields counts, and one that yields none is `Complete`.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace ember {

class ASlotContent;
class Match3Root;
class Slot;
class SlotManager;

/// A set of bits.
enum class ReactionType {
  Move = 1,
  Match = 2,
  Presession = 5,
};

constexpr bool HasAll(ReactionType type, ReactionType bits) {
  return (static_cast<int>(type) & static_cast<int>(bits)) == static_cast<int>(bits);
}

enum class ReactionResult {
  /// Let the board fall and match first; the remaining reactions run after that.
  Gravity = 0,
  /// End this turn's reactions here; this one runs again if the turn comes back to its reactions.
  GravityAndRepeat = 1,
  /// Go on with the next reaction at once.
  Complete = 2,
};

/// What makes a reaction's work for one phase.
using ReactorProvider = std::function<Routine(SlotManager&)>;

/// A provider of reactions that is not a `Reaction`; the session keeps a list of them, which nothing fills yet.
class IReactionProvider {
 public:
  virtual ~IReactionProvider() = default;
  virtual ReactorProvider GetReactorLogic() = 0;
  /// Stores the provider in an element of a script, and reads it back.
  virtual void Serialize(pugi::xml_node& xml) const = 0;
  virtual void Deserizalie(const pugi::xml_node& xml) = 0;
};

class Reaction {
 public:
  explicit Reaction(ember::Match3Root& match3Root) : Match3Root(&match3Root) {}
  virtual ~Reaction() = default;

  /// Smaller runs first.
  virtual int GetPriority() const = 0;
  /// The reaction's work for one turn. It may yield a `ReactionResult`.
  virtual Routine React(SlotManager& slotManager) = 0;
  virtual ReactionType GetReactionType() const = 0;
  /// Whether it takes part in this level at all.
  virtual bool IsSuitable() const { return true; }

  /// One of every registered reaction type that suits this level, in the order in which they run.
  static std::vector<std::unique_ptr<Reaction>> GetReactions(ember::Match3Root& match3Root);

  /// Each reaction type registers once, from its folder's type registry, with a line such as
  /// `Reaction::Register<DoughReaction>();`. Types of equal priority run in the order of registration.
  template <class T>
  static void Register() {
    RegisterFactory([](ember::Match3Root& root) -> std::unique_ptr<Reaction> { return std::make_unique<T>(root); });
  }

  using Factory = std::unique_ptr<Reaction> (*)(ember::Match3Root&);

  /// The charged character booster fired, or filled its charge.
  static inline RunLocal<Event<>> OnCumulativeBoosterUsed;
  static inline RunLocal<Event<>> OnCumulativeBoosterFeel;

  static void BoosterUsed();
  static void BoosterFeel();
  /// Forgets every listener of the filled event; the used event keeps its listeners.
  static void ClearCumulativeBoosterUser();

  /// Puts a bomb made from `bombReference` into `slot` and sets it off at once. A chip or a cupcake under a block
  /// survives: a like one is put back after the bomb has gone.
  void CorrectlyPlaceBooster(Slot& slot, ASlotContent& bombReference);

 protected:
  /// The level rule, through which the reaction reaches the session.
  ember::Match3Root* Match3Root;

 private:
  static void RegisterFactory(Factory factory);
};

}  // namespace ember
