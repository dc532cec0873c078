/*
 * Plays the animal's turn: a jump to a free cell, then a throw of shards that leave locked rockets
 * where they land. `MakeAMove` starts it, and clip events and finished tweens carry it on through
 * `OnJumpDone` and `LaunchRockets` to `TurnCell`. While it lasts, the animal stands in the rule's
 * list of activity before the player's move. Every path, including `OnKill`, must end in
 * `RemoveFromContentActivity`, or the board would go on waiting.
 */
#include "puzzle/features/blockers/blocking_animal_block.h"

#include <algorithm>

#include "engine/animation/clips/clip_player.h"
#include "engine/animation/ease.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/lock_block.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

// In cells, along a straight line.
constexpr int kLongestJump = 3;
constexpr float kJumpSeconds = 0.7f;
constexpr float kShardSeconds = 0.4f;
constexpr std::string_view kJumpSound = "Jump";
constexpr std::string_view kThrowSound = "Throw";
constexpr std::string_view kAwake = "Awake";

}  // namespace

void BlockingAnimalBlock::Initialize() {
  ABlock::Initialize();
  // Each life starts from the count its template gives, which need not be 0.
  const Node* authored = Original.Get();
  // Read from the template, because this object comes from a pool and still has the count of its
  // last life.
  if (const auto* fresh = authored ? authored->Get<BlockingAnimalBlock>() : nullptr) {
    turnsInIdleState = fresh->turnsInIdleState;
  }
  _firstAppear = true;
  _rocketsLaunched = false;
  _throwing = false;
  if (ClipPlayer* clips = animation.Get()) {
    // Removed before they are added, so that a reused object does not answer each clip event
    // twice.
    clips->EventReached.RemoveAll(this);
    clips->Finished.RemoveAll(this);
    clips->EventReached.Add(this, [this](const std::string& name) { OnClipEvent(name); });
    clips->Finished.Add(this, [this](const std::string& name) { OnClipFinished(name); });
    if (clips->HasClip(idleLoopAnimation)) clips->Play(idleLoopAnimation, true);
  }
}

void BlockingAnimalBlock::ApplyContentSettings(Slot& /*slot*/, const SlotContent& /*info*/) {
  GetNode().SetLocalScale(_blockScaleVector);
}

// These four numbers come from the caller and not from the scene data; they must be set before the
// first move, which reads them.
void BlockingAnimalBlock::SetRocketsData(int activeStep, int amount, int locklvl, int maxLocks) {
  _activationStep = activeStep;
  _rocketsAmount = amount;
  _lockLvl = locklvl;
  _maxLocks = maxLocks;
}

// The throw is cut to the room that is left: with 3 locks, a limit of 5 and 4 rockets, 3 + min(2,
// 4) gives 5.
int BlockingAnimalBlock::GetPossibleAmountOfLocksAfterRockets() const {
  return _currentAmountOfLocksOnField + std::min(_maxLocks - _currentAmountOfLocksOnField, _rocketsAmount);
}

// Enters the animal once, however often it is called; without a session there is nothing to hold
// up.
void BlockingAnimalBlock::AddToContentActivity() {
  SessionInfo* session = Current();
  if (!session) return;
  std::vector<Ref<ALiveContent>>& activity = session->Rule().BeforePlayerMoveContentActivity;
  if (std::ranges::none_of(activity, [this](const Ref<ALiveContent>& busy) { return busy == this; })) {
    activity.emplace_back(*this);
  }
}

// Ends the turn: clears both flags even without a session, then takes the animal and any dead
// references out of the list.
void BlockingAnimalBlock::RemoveFromContentActivity() {
  _rocketsLaunched = false;
  _throwing = false;
  SessionInfo* session = Current();
  if (!session) return;
  std::erase_if(session->Rule().BeforePlayerMoveContentActivity,
                [this](const Ref<ALiveContent>& busy) { return !busy || busy == this; });
}

void BlockingAnimalBlock::MakeAMove() {
  AddToContentActivity();
  if (_firstAppear && _activationStep == 1) {
    // The first wait of the level is the animal's to sit out.
    _firstAppear = false;
    RemoveFromContentActivity();
    return;
  }
  FindProperSlotToMoveInto();
  // `JumpTo` sets the flag, so it is still false when no cell was free. The animal then throws
  // from where it stands; after a jump, `OnJumpDone` decides on the throw.
  if (!_rocketsLaunched) PlayLaunchRocketAnimation();
  turnsInIdleState = 0;
}

void BlockingAnimalBlock::FindProperSlotToMoveInto() {
  _slotsInSuitableRange.clear();
  // Opens all four directions again, since the last search struck out those that ended.
  _moveSides = {Side::Top, Side::Bottom, Side::Left, Side::Right};
  const Slot* own = GetSlot();
  const SessionInfo* session = Current();
  if (!own || !session) return;
  CollectReachableCells(own->Position, *session);
  // Gives 1, 2 or 3. If 3 is drawn but the animal reaches 2 cells at most, distance 2 is tried
  // first and then 1.
  const int drawn = M3Random::Range(1, kLongestJump + 1);
  _possibleMoveDistance = LongestReachableDistance();
  // The drawn length, or the longest one below it that has a free cell to land in.
  for (_actualMoveDistance = std::min(_possibleMoveDistance, drawn); _actualMoveDistance >= 1; --_actualMoveDistance) {
    if (JumpToFreeCellAt(_actualMoveDistance)) return;
  }
}

// Works outward one distance at a time. With a hole two cells to the right, the cell at 1 is
// recorded, distance 2 strikes out that side, and distance 3 no longer looks there. Cells blocked
// by content are recorded too: they can be jumped over, and `JumpToFreeCellAt` refuses them for
// landing.
void BlockingAnimalBlock::CollectReachableCells(Vec2i from, const SessionInfo& session) {
  for (int distance = 1; distance <= kLongestJump; ++distance) {
    for (const Side side : SideExtension::OnlyStraightSides) {
      if (std::ranges::find(_moveSides, side) == _moveSides.end()) continue;
      const Vec2i cell = from + SideExtension::ToVector2Int(side) * distance;
      if (session.ActiveArea.Contains(cell) && SlotManager().AllActive.Get(cell)) {
        _slotsInSuitableRange.push_back({cell, distance, side});
      } else {
        // A hole or the board's edge ends that direction: the animal jumps over nothing.
        std::erase(_moveSides, side);
      }
    }
  }
}

int BlockingAnimalBlock::LongestReachableDistance() const {
  int longest = 0;
  for (int distance = 1; distance <= kLongestJump; ++distance) {
    const bool found = std::ranges::any_of(_slotsInSuitableRange,
                                           [distance](const Reachable& reach) { return reach.distance == distance; });
    // Stopping at the first gap is enough, because a direction reaches a distance after passing
    // all shorter ones.
    if (!found) break;
    longest = distance;
  }
  return longest;
}

bool BlockingAnimalBlock::JumpToFreeCellAt(int distance) {
  // Points into `_slotsInSuitableRange`, which must not change until the choice is made.
  std::vector<const Reachable*> candidates;
  for (const Reachable& reach : _slotsInSuitableRange) {
    const Slot* slot = reach.distance == distance ? SlotManager().AllActive.Get(reach.cell) : nullptr;
    if (slot && !slot->IsBlockedByContent()) candidates.push_back(&reach);
  }
  if (candidates.empty()) return false;
  const Reachable* chosen = M3Random::RandomElement(candidates);
  if (Slot* target = SlotManager().AllActive.Get(chosen->cell)) JumpTo(*target, chosen->side);
  return true;
}

// The animal changes cells at once, and the tween just moves its picture there. The rest of the
// turn waits for the tween's end.
void BlockingAnimalBlock::JumpTo(Slot& target, Side side) {
  _rocketsLaunched = true;
  _targetSlot = target.Position;
  // Leaves the old cell before entering the new one, so that two cells do not hold it at the same
  // time.
  if (Slot* from = GetSlot()) from->DetachContent(this);
  target.AttachContent(this);
  _lastMoveSide = side;
  if (const std::string* jump = ConvertSideToAnimaitonName(side)) PlayTeleportAnimation(*jump);
  if (ContentSound* sound = Sound.Get()) sound->Play(kJumpSound);
  // Stops an earlier jump that is still running, which would pull the node elsewhere and report
  // its own end.
  _jump.Kill();
  _jump = Tweens::Move(GetNode(), target.GetNode().Position(), kJumpSeconds).Eased(Ease::InSine).WhenDone(this, [this] {
    OnJumpDone();
  });
}

void BlockingAnimalBlock::OnJumpDone() {
  // The animal may have gone back to the pool while the tween ran.
  if (FreeInPool) return;
  // With room for another lock the turn goes on with the throw; at the limit it ends here.
  if (_currentAmountOfLocksOnField < _maxLocks) {
    PlayLaunchRocketAnimation();
    return;
  }
  RemoveFromContentActivity();
  if (ClipPlayer* clips = animation.Get(); clips && clips->HasClip(idleLoopAnimation)) {
    clips->Queue(idleLoopAnimation, true);
  }
}

void BlockingAnimalBlock::PlayLaunchRocketAnimation() {
  ClipPlayer* clips = animation.Get();
  if (!clips || !clips->HasClip(throwAnimation)) {
    // Nothing to time the throw by: it goes at once.
    _throwing = true;
    LaunchRockets();
    return;
  }
  // Set before the clip starts, because `OnClipEvent` ignores the throw event without it. The
  // shards leave on that event, not on this call.
  _throwing = true;
  clips->Play(throwAnimation, false);
  if (clips->HasClip(idleLoopAnimation)) clips->Queue(idleLoopAnimation, true);
}

void BlockingAnimalBlock::PlayTeleportAnimation(const std::string& name) {
  ClipPlayer* clips = animation.Get();
  if (!clips || !clips->HasClip(name)) return;
  // The jump clip replaces nothing but the idle loop, so it does not cut off a throw that is still
  // playing.
  if (clips->Current() != idleLoopAnimation) return;
  clips->Play(name, false);
  if (clips->HasClip(idleLoopAnimation)) clips->Queue(idleLoopAnimation, true);
}

const std::string* BlockingAnimalBlock::ConvertSideToAnimaitonName(Side side) const {
  switch (side) {
    case Side::Right:
      return &teleport_Right;
    case Side::Top:
      return &teleport_Up;
    case Side::Left:
      return &teleport_Left;
    case Side::Bottom:
      return &teleport_Down;
    default:
      // A side that is not straight has no clip; the jump then goes on without one.
      return nullptr;
  }
}

void BlockingAnimalBlock::OnClipEvent(const std::string& name) {
  // An event that arrives outside a throw, or after the animal went back to the pool, launches
  // nothing.
  if (name == throwEventName && _throwing && !FreeInPool) LaunchRockets();
}

// If shards are still in the air, the end of their sequence closes the turn instead.
void BlockingAnimalBlock::OnClipFinished(const std::string& name) {
  // A throw clip whose event never came must not hold the board for ever.
  if (name == throwAnimation && _throwing && !_shards.IsAlive()) RemoveFromContentActivity();
}

std::vector<Slot*> BlockingAnimalBlock::FreeCells() const {
  std::vector<Slot*> free;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (slot && !slot->IsBlockedByContent()) free.push_back(slot.Get());
  }
  return free;
}

void BlockingAnimalBlock::LaunchRockets() {
  if (!_throwing) return;
  // With 3 locks, a limit of 5 and 4 rockets this gives min(2, 4) = 2 shards; at the limit it
  // gives 0 and the turn ends.
  const int count = std::min(_maxLocks - _currentAmountOfLocksOnField, _rocketsAmount);
  if (count <= 0 || !Current()) {
    RemoveFromContentActivity();
    return;
  }
  if (ContentSound* sound = Sound.Get()) sound->Play(kThrowSound);
  std::vector<Slot*> candidates = FreeCells();
  _shards = TweenSequence(*this);
  for (int shard = 0; shard < count; ++shard) {
    Slot* cell = M3Random::RandomElement(candidates);
    // With fewer free cells than shards, the throw ends when the cells run out.
    if (!cell) break;
    // Each cell is drawn once, so two shards of one throw do not share a target.
    std::erase(candidates, cell);
    Node* flying =
        iceShardParticle ? &iceShardParticle.Root().Instantiate(FieldAssistant().SceneFolder.Get()) : nullptr;
    if (!flying) {
      // Without a picture to fly, the cell is turned at once and the loop goes on.
      TurnCell(*cell);
      continue;
    }
    flying->SetPosition(GetNode().Position());
    // Remembered so that `OnKill` can remove shards that have not landed.
    _flyingShards.emplace_back(*flying);
    Ref<Slot> target(cell);
    Ref<Node> shardRef(flying);
    // Joined rather than appended, so the shards fly side by side and the call added after the
    // loop waits for them all.
    _shards = _shards.Join(
        Tweens::Move(*flying, cell->GetNode().Position(), kShardSeconds).WhenDone(this, [this, target, shardRef] {
          if (Node* done = shardRef.Get()) done->Destroy();
          // The shard's node is removed in any case, but the cell changes only if it still exists
          // and the animal is still in play.
          if (Slot* slot = target.Get(); slot && !FreeInPool) TurnCell(*slot);
        }));
  }
  _shards.AppendCall(this, [this] {
    _flyingShards.clear();
    RemoveFromContentActivity();
  });
}

void BlockingAnimalBlock::TurnCell(Slot& slot) {
  // Another shard, of this animal's throw or of another's, may have locked the cell while this one flew: it shatters
  // on the lock instead of burying it.
  if (!slot.IsActiveSlot || slot.IsBlockedByContent()) return;
  // The old chip makes room first, then the rocket goes in, and the lock is laid over it last.
  if (AChip* chip = slot.Chip()) chip->Kill();
  const SessionInfo* session = Current();
  // Without a session there are no level colours to draw from, and red stands in.
  const ItemColor color = session ? M3Random::RandomElement(session->Design().colorsToGenerate) : ItemColor::Red;
  ember::FieldAssistant& field = FieldAssistant();
  if (RocketChip) {
    ASlotContent* rocket = field.CreateNewContent(&*RocketChip, &slot, Vec3(0), color);
    if (ContentAnimator* animator = rocket ? rocket->Animator.Get() : nullptr) animator->ResetAnimation(kAwake);
  }
  if (Lock) {
    if (auto* lock = dynamic_cast<LockBlock*>(field.CreateNewContent(&*Lock, &slot, Vec3(0), ItemColor::Unknown))) {
      lock->SetLayer(_lockLvl);
      // Follows `SetLayer`, so that the lock's state is brought up to date with its new layer.
      lock->UpdateState();
    }
  }
}

Routine BlockingAnimalBlock::Destroying() { co_await PlayDestroyingClip(); }

void BlockingAnimalBlock::OnKill() {
  // Caught in the middle of its turn, it must not hold the board for ever.
  RemoveFromContentActivity();
  // The tweens stop before the shards are destroyed, so that no landing is reported for an animal
  // that is gone.
  _jump.Kill();
  _shards.Kill();
  for (const Ref<Node>& shard : _flyingShards) {
    if (Node* live = shard.Get()) live->Destroy();
  }
  _flyingShards.clear();
  if (ClipPlayer* clips = animation.Get()) {
    // Both handlers hold `this` and belong to the life that ends here; `Initialize` adds them
    // again.
    clips->EventReached.RemoveAll(this);
    clips->Finished.RemoveAll(this);
  }
  _lastMoveSide = Side::Null;
  // The base class comes last here and first in `Initialize`, so its part of the content outlasts
  // the animal's own clean-up.
  ABlock::OnKill();
}

void BlockingAnimalBlock::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("turnsInIdleState", turnsInIdleState);
  fields("iceShardParticle", iceShardParticle);
  fields("RocketChip", RocketChip);
  fields("Lock", Lock);
  fields("animation", animation);
  fields("teleport_Up", teleport_Up);
  fields("teleport_Down", teleport_Down);
  fields("teleport_Right", teleport_Right);
  fields("teleport_Left", teleport_Left);
  fields("idleLoopAnimation", idleLoopAnimation);
  fields("throwAnimation", throwAnimation);
  fields("throwEventName", throwEventName);
}

}  // namespace ember
