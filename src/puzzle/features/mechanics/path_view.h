/// The belt of one conveyor cell: rails whose marks run the way the content leaves the cell, and a plate under the
/// content that rides along with it for one step. It is a modifier of the cell, placed by the level on every cell of a
/// conveyor's path; the conveyor turns it to its direction. Drawn pointing up.
#pragma once

#include <vector>

#include "puzzle/board/contents/block.h"

namespace ember {

class SpriteRenderer;

class PathView final : public ASlotModifier {
 public:
  bool CanReceiveDamage() const override { return false; }
  bool IsDetailOfExtension() const override { return true; }

  /// The plate under the content, or null.
  Node* GetBridge() const { return _bridge.Get(); }
  /// Hangs the plate under `carrier` where it is on screen, to travel with it; `UnLockBridge` brings it back.
  void LockBridge(Node& carrier);
  void UnLockBridge();
  /// Places the rails' marks at `offset` of the belt's run, in cells.
  void Scroll(float offset);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void OnUpdate() override;

  Ref<Node> _bridge;
  Ref<Node> _bridgeParent;
  /// Spread evenly along the rails, each pair of marks one entry.
  std::vector<Ref<SpriteRenderer>> _marks;
  bool _lockedBridge = false;
};

}  // namespace ember
