/*
 * Lets a content take a hit when a chip beside it or in its cells is about to be destroyed. The
 * base class subscribes in its constructor and unsubscribes in `OnKill`; each handler is a chain
 * of tests that stops at the first failure. `IsNear` writes the owner's touched cell into
 * `selfPos` and `IsWallBetween` starts from it, so that order must stay. The neighbour handlers
 * hit through the owner's cell, while the one for a chip above hits the owner directly.
 */
#include "puzzle/board/contents/hit_behaviours.h"

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

std::optional<int> RunningMatchDate(const ASlotContent& owner) {
  const SessionInfo* session = owner.Current();
  if (!session) return std::nullopt;
  return session->Rule().MatchDate;
}

}  // namespace

AbstractHitBehaviour::AbstractHitBehaviour(ASlotContent& owner) : _self(owner) {
  // The handler is virtual, and the object is whole by the time anything is destroyed.
  Project::OnSlotContentPrepareToDestroy->Add(
      &_listening, [this](ASlotContent& content) { ContentPrepareToDestroyHandler(content); });
}

AbstractHitBehaviour& AbstractHitBehaviour::CheckColor(bool check) {
  _checkColor = check;
  return *this;
}

AbstractHitBehaviour& AbstractHitBehaviour::CheckCondition(Condition condition) {
  _condition = std::move(condition);
  return *this;
}

void AbstractHitBehaviour::OnKill() { Project::OnSlotContentPrepareToDestroy->RemoveAll(&_listening); }

bool AbstractHitBehaviour::IsUnderCover() const {
  const Slot* slot = _self.GetSlot();
  const ACover* cover = slot ? slot->Cover.Get() : nullptr;
  // An owner that is itself the cover is not shielded by it.
  return cover && static_cast<const ASlotContent*>(cover) != &_self;
}

// An owner larger than one cell is tried cell by cell, and the first one close enough goes into
// `position`. With cells (2,3) and (3,3) and a chip at (4,3), the first is 2 away and fails, the
// second is 1 away and is taken.
bool AbstractHitBehaviour::IsNear(const ASlotContent& content, Vec2i& position) const {
  const Slot* own = _self.GetSlot();
  const Slot* theirs = content.GetSlot();
  position = own ? own->Position : Vec2i(0, 0);
  if (!own || !theirs) return false;
  if (_self.RectangularSize() == Vec2i(1, 1)) return Utils::FourSideDistanceTo(own->Position, theirs->Position) < 2;
  for (const Vec2i& cell : _self.GetPositions()) {
    if (Utils::FourSideDistanceTo(cell, theirs->Position) <= 1) {
      position = cell;
      return true;
    }
  }
  return false;
}

bool AbstractHitBehaviour::IsAbove(const ASlotContent& content, Vec2i& position) const {
  const Slot* own = _self.GetSlot();
  const Slot* theirs = content.GetSlot();
  position = own ? own->Position : Vec2i(0, 0);
  if (!own || !theirs) return false;
  if (_self.RectangularSize() == Vec2i(1, 1)) return own == theirs;
  for (const Vec2i& cell : _self.GetPositions()) {
    if (cell == theirs->Position) {
      position = cell;
      return true;
    }
  }
  return false;
}

bool AbstractHitBehaviour::IsWallBetween(Vec2i position, const ASlotContent& content) const {
  const Slot* cell = _self.RunTimeData ? _self.SlotManager().GetSlot(position) : nullptr;
  const Slot* theirs = content.GetSlot();
  // Within one cell there is no side for a wall to stand on.
  if (!cell || !theirs || cell == theirs) return false;
  for (const Side side : SideExtension::AllSides) {
    if (cell->NearSlot.Get(side) != theirs) continue;
    return Wall::IsBlocking(*cell, side);
  }
  return false;
}

bool AbstractHitBehaviour::IsWrongColor(const ASlotContent& content) const {
  if (!_checkColor) return false;
  const IColored* theirs = content.Colored();
  const IColored* mine = _self.Colored();
  // Colours clash only when both contents have one; an uncoloured chip passes the test.
  return theirs && mine && theirs->Color() != mine->Color();
}

bool AbstractHitBehaviour::IsWrongCondition(const ASlotContent& content) const {
  return _condition && !_condition(content);
}

bool AbstractHitBehaviour::IsHitFromNeighbour(const ASlotContent& content, HitReason reason) const {
  // `reason` is why the chip dies, not what the owner receives: a chip dying of `Matching` gives
  // its neighbour `NearMatch`.
  return !IsUnderCover() && dynamic_cast<const AChip*>(&content) && content.GetHitReason() == reason &&
         !_self.IsDestroying();
}

HitOnNearMatchBehaviour& HitOnNearMatchBehaviour::CheckMatchDate(bool check) {
  _checkMatchDate = check;
  return *this;
}

void HitOnNearMatchBehaviour::ContentPrepareToDestroyHandler(ASlotContent& content) {
  if (!IsHitFromNeighbour(content, HitReason::Matching)) return;
  const std::optional<int> matchDate = RunningMatchDate(_self);
  // One match can destroy several chips beside the owner, but it counts once: with match date 7,
  // the first chip hits and stores 7, the second stops here, and a match dated 8 hits again.
  // Without a session there is no date and no such limit.
  if (_checkMatchDate && matchDate && _lastMatchDate == *matchDate) return;
  if (!IsNear(content, selfPos) || IsWallBetween(selfPos, content)) return;
  if (IsWrongColor(content) || IsWrongCondition(content)) return;
  // Stored only after every test has passed, so a chip turned away by a wall or its colour does
  // not use up the match for the next one.
  if (matchDate) _lastMatchDate = *matchDate;
  if (Slot* slot = _self.GetSlot()) slot->HitAndScore(HitReason::NearMatch, false);
}

void HitOnNearChipDestroyedByRiddleBehaviour::ContentPrepareToDestroyHandler(ASlotContent& content) {
  if (!IsHitFromNeighbour(content, HitReason::Riddle)) return;
  if (!IsNear(content, selfPos) || IsWallBetween(selfPos, content)) return;
  if (IsWrongColor(content) || IsWrongCondition(content)) return;
  if (Slot* slot = _self.GetSlot()) slot->HitAndScore(HitReason::NearRiddle, false);
}

void HitOnNearChipDestroyedByExplosionBehaviour::ContentPrepareToDestroyHandler(ASlotContent& content) {
  if (!IsHitFromNeighbour(content, HitReason::Explosion)) return;
  if (!IsNear(content, selfPos) || IsWallBetween(selfPos, content)) return;
  if (IsWrongColor(content) || IsWrongCondition(content)) return;
  if (Slot* slot = _self.GetSlot()) slot->HitAndScore(HitReason::NearExplosion, false);
}

void HitOnAboveChipDestroyed::ContentPrepareToDestroyHandler(ASlotContent& content) {
  // Any reason of destruction counts here, and a cover does not shield the owner.
  if (!dynamic_cast<const AChip*>(&content) || !content.GetSlot() || _self.IsDestroying()) return;
  if (!IsAbove(content, selfPos)) return;
  if (IsWrongColor(content) || IsWrongCondition(content)) return;
  _self.Hit(HitReason::AboveDestroy, false);
}

}  // namespace ember
