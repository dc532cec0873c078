/// Reactions of a content (the owner) to the destruction of a chip next to it or on top of it: a crate broken by a
/// match beside it, dough by an explosion beside it, glass by a chip destroyed above it. A behaviour listens to
/// `Project::OnSlotContentPrepareToDestroy` from its construction until `OnKill`, which its owner calls from its own
/// kill; a reused owner makes new behaviours.
///
///     _nearMatch = std::make_unique<HitOnNearMatchBehaviour>(*this);
///     _nearMatch->CheckCondition([this](const ASlotContent& content) { return NeedHit(content); });
#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "puzzle/board/hit_reason.h"

namespace ember {

class ASlotContent;

class AbstractHitBehaviour {
 public:
  using Condition = std::function<bool(const ASlotContent&)>;

  explicit AbstractHitBehaviour(ASlotContent& owner);
  virtual ~AbstractHitBehaviour() = default;
  AbstractHitBehaviour(const AbstractHitBehaviour&) = delete;
  AbstractHitBehaviour& operator=(const AbstractHitBehaviour&) = delete;

  /// Only a destroyed chip of the owner's colour counts; the owner must be coloured.
  AbstractHitBehaviour& CheckColor(bool check);
  AbstractHitBehaviour& CheckCondition(Condition condition);
  /// Stops listening.
  void OnKill();

  virtual void ContentPrepareToDestroyHandler(ASlotContent& content) = 0;

 protected:
  bool IsUnderCover() const;
  /// In the owner's cells or next to them, straight sides only; `selfPos` is the owner's cell that touches it.
  bool IsNear(const ASlotContent& content, Vec2i& selfPos) const;
  /// In one of the owner's cells.
  bool IsAbove(const ASlotContent& content, Vec2i& selfPos) const;
  bool IsWallBetween(Vec2i position, const ASlotContent& content) const;
  bool IsWrongColor(const ASlotContent& content) const;
  bool IsWrongCondition(const ASlotContent& content) const;
  /// The shared tests of the three reactions to a neighbour's destruction.
  bool IsHitFromNeighbour(const ASlotContent& content, HitReason reason) const;

  ASlotContent& _self;
  bool _checkColor = false;
  Condition _condition;
  Vec2i selfPos{0, 0};

 private:
  /// Owns the subscription.
  Lifetime _listening;
};

/// A chip matched next to the owner hits the owner's cell, once per match step unless told otherwise.
class HitOnNearMatchBehaviour final : public AbstractHitBehaviour {
 public:
  using AbstractHitBehaviour::AbstractHitBehaviour;

  HitOnNearMatchBehaviour& CheckMatchDate(bool check);
  void ContentPrepareToDestroyHandler(ASlotContent& content) override;

 private:
  /// No step yet: a level that starts with a ready match resolves it at step 0.
  int _lastMatchDate = -1;
  bool _checkMatchDate = true;
};

/// Each chip that a riddle destroys next to the owner hits the owner's cell.
class HitOnNearChipDestroyedByRiddleBehaviour final : public AbstractHitBehaviour {
 public:
  using AbstractHitBehaviour::AbstractHitBehaviour;
  void ContentPrepareToDestroyHandler(ASlotContent& content) override;
};

/// Each chip that an explosion destroys next to the owner hits the owner's cell.
class HitOnNearChipDestroyedByExplosionBehaviour final : public AbstractHitBehaviour {
 public:
  using AbstractHitBehaviour::AbstractHitBehaviour;
  void ContentPrepareToDestroyHandler(ASlotContent& content) override;
};

/// A chip destroyed in one of the owner's cells, whatever destroyed it, hits the owner itself.
class HitOnAboveChipDestroyed final : public AbstractHitBehaviour {
 public:
  using AbstractHitBehaviour::AbstractHitBehaviour;
  void ContentPrepareToDestroyHandler(ASlotContent& content) override;
};

}  // namespace ember
