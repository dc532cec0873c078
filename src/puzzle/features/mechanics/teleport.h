/// A teleport joins two cells anywhere on the board: a chip that has come to rest on the entry is sent to the empty
/// exit during gravity, and falls on from there by the exit's own sides. It is a modifier of the entry cell, authored
/// with the exit's place in its parameter "target"; both cells know it.
///
/// A transfer waits for the chip to rest near the entry's centre and for the exit to be free of chips, blocks and
/// covers, takes one fall step's time, and carries a block that falls with its chip along. Two transfers through one
/// teleport are at least `Delay` apart, and one gravity process lets at most `maxTeleportsDuringGravity` of them
/// through, so that two teleports that feed each other cannot turn chips round for ever. The count starts again
/// when gravity has come to rest (`OnMovesMadeEvent`).
///
/// Its two portals are drawn for a fall downwards and are turned to the gravity of their cells once the board is
/// built (`RotateInGravityDirection`).
#pragma once

#include <string_view>

#include "engine/animation/tweens/tween.h"
#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"

namespace ember {

class AChip;
class RuntimeContentManager;

class Teleport final : public ASlotModifier, public INeedToBeSetup {
 public:
  static constexpr std::string_view kTargetParameter = "target";
  /// The least time between two transfers, in seconds.
  static constexpr float Delay = 0.01f;
  static constexpr int maxTeleportsDuringGravity = 90;

  /// Raised by gravity when a whole gravity process has ended.
  static inline RunLocal<Event<>> OnMovesMadeEvent;

  /// The portals; `exit` is moved under the exit cell.
  Ref<Node> enter;
  Ref<Node> exit;
  /// The exit cell, and its place as authored.
  Ref<Slot> target;
  Vec2i target_postion{0, 0};

  bool CanReceiveDamage() const override { return false; }
  /// From a transfer's start until it has landed.
  bool IsTeleporting() const { return _isTeleporting; }

  /// Binds the exit; a teleport whose exit is no cell in play takes itself off the board.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// Starts a transfer of the entry's chip when every condition holds; true also while one is under way.
  bool TryTeleportChip();
  void OnMovesMade();

  /// Turns the portals of every teleport of the board to their cells' gravity.
  static void RotateInGravityDirection(ember::RuntimeContentManager& contents);

  void Initialize() override;
  /// A cell that still holds it sees it again.
  void OnTakenFromPool() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  bool IsInPlay(const Slot& slot) const;
  bool CanStartTransfer(const Slot& entry, const Slot& exitSlot, AChip& chip) const;
  void Arrive();
  void RemoveFromBoard();
  static void TurnPortal(Node& portal, const Slot& slot);

  Ref<AChip> _transferred;
  Tween _transfer;
  double lastTime = -10;
  int _teleportsMadeCounter = 0;
  bool _isTeleporting = false;
  float _enterAngle = 0;
  float _exitAngle = 0;
};

}  // namespace ember
