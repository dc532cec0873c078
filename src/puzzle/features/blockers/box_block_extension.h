/// The level-wide side of the boxes with contents: it knows every box and picks the cell that each thrown content
/// flies to. Two contents thrown in one move never aim at one cell; the cells are free again once the board waits for
/// the next move.
///
/// A cell is picked at random, by the puzzle's generator, among the first group that has any: plain chips, then
/// airplanes, line and diagonal bombs, area bombs and colour bombs, each free of blocks and covers and not being
/// destroyed; then empty cells; then cells whose block is not being destroyed.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class BoxBlock;
class Slot;

class BoxBlockExtension final : public ALevelExtension {
 public:
  bool HasDetails() const override { return true; }
  bool IsCompatibleWith(const ASlotContent& content) const override;
  /// Takes charge of every box on the board.
  void Setup(LevelExtensionInfo& info) override;

  /// Where the next thrown content lands; null, with an error, when no cell will do. `content` is not consulted.
  Slot* GetTargetFor(const ASlotContent& content);

  const std::vector<Ref<BoxBlock>>& Boxes() const { return _boxes; }

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  void ForgetTargets() { _targets.clear(); }
  /// The cells of the first group of free chips that has any, in the registry's order.
  std::vector<Slot*> ChipCandidates() const;
  bool IsTaken(const Slot& slot) const;

  std::vector<Ref<BoxBlock>> _boxes;
  std::vector<Vec2i> _targets;
};

}  // namespace ember
