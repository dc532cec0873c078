/// A blocking animal: a creature that sits as a block over a chip. Between the player's moves, every few moves, it
/// jumps up to three cells in a straight line and then throws ice shards at free cells; each shard turns its cell
/// into a rocket chip held under a lock, as long as the board holds fewer locks than the level allows. It has no
/// layers and no colour: the first hit that reaches its cell catches it.
///
/// While it acts it is on the rule's list of contents that the next move waits for, and it always leaves that list:
/// when its throw is over, when it decides not to throw, when its throw clip ends without the throw, and when it is
/// caught or the board goes.
///
/// Its clips: the idle loop, one jump for each straight direction and the throw, whose event `throwEventName` lets
/// the shards go.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class ClipPlayer;
class SessionInfo;

class BlockingAnimalBlock final : public ABlock, public INeedToBeSetup, public IDestroyable {
 public:
  /// Moves since it last acted; its template may start it above 0, and each life starts from there.
  int turnsInIdleState = 0;
  /// The shard that flies to each cell it turns.
  TemplateRef<> iceShardParticle;
  /// What a shard leaves in its cell: the chip, and the lock over it.
  TemplateRef<ASlotContent> RocketChip;
  TemplateRef<ASlotContent> Lock;
  Ref<ClipPlayer> animation;
  std::string teleport_Up = "jump_up";
  std::string teleport_Down = "jump_down";
  std::string teleport_Right = "jump_right";
  std::string teleport_Left = "jump_left";
  std::string idleLoopAnimation = "idle";
  std::string throwAnimation = "throw";
  std::string throwEventName = "attack";
  /// Its scale in its cell, whatever the level's cell record would make of it.
  Vec3 _blockScaleVector{1, 1, 1};

  bool CanItContainChip() const override { return true; }
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  Routine Destroying() override;

  /// What the level's extension hands each animal.
  void SetRocketsData(int activeStep, int amount, int locklvl, int maxLocks);
  void SetAmountOfLocksOnField(int locks) { _currentAmountOfLocksOnField = locks; }
  /// The locks on the board once this animal's throw has landed.
  int GetPossibleAmountOfLocksAfterRockets() const;
  int ActivationStep() const { return _activationStep; }

  /// Its turn: jump if it can, then throw.
  void MakeAMove();
  void FindProperSlotToMoveInto();
  /// The throw's event: the shards fly.
  void LaunchRockets();
  void PlayLaunchRocketAnimation();
  void PlayTeleportAnimation(const std::string& name);
  const std::string* ConvertSideToAnimaitonName(Side side) const;
  /// Off the list that the next move waits for.
  void RemoveFromContentActivity();

  /// Whether it is jumping or throwing.
  bool IsActing() const { return _rocketsLaunched || _throwing; }
  Side LastMoveSide() const { return _lastMoveSide; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void AddToContentActivity();
  /// Notes the cells within a jump in each straight direction, up to the first that is no active cell.
  void CollectReachableCells(Vec2i from, const SessionInfo& session);
  /// The longest jump such that every shorter one, and it, reaches some cell.
  int LongestReachableDistance() const;
  /// Jumps to a free cell, drawn among those at `distance`; false when there is none.
  bool JumpToFreeCellAt(int distance);
  void JumpTo(Slot& target, Side side);
  void OnJumpDone();
  void OnClipEvent(const std::string& name);
  void OnClipFinished(const std::string& name);
  void TurnCell(Slot& slot);
  std::vector<Slot*> FreeCells() const;

  /// A cell within a jump, with its distance and direction.
  struct Reachable {
    Vec2i cell;
    int distance = 0;
    Side side = Side::Null;
  };
  /// In the order they were found.
  std::vector<Reachable> _slotsInSuitableRange;
  std::vector<Side> _moveSides;
  Side _lastMoveSide = Side::Null;
  int _activationStep = 1;
  int _possibleMoveDistance = 0;
  int _actualMoveDistance = 0;
  /// Jumping: the throw waits for the landing.
  bool _rocketsLaunched = false;
  /// Between the start of the throw and its end.
  bool _throwing = false;
  int _rocketsAmount = 1;
  int _lockLvl = 1;
  int _maxLocks = 1;
  int _currentAmountOfLocksOnField = 0;
  Vec2i _targetSlot{0, 0};
  bool _firstAppear = true;
  Tween _jump;
  TweenSequence _shards;
  /// Shards in flight, destroyed with the animal.
  std::vector<Ref<Node>> _flyingShards;
};

}  // namespace ember
