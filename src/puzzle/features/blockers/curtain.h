/// A curtain: a cover that hangs in a straight line over up to nine cells from its anchor cell. Every hit pulls it
/// back by one cell towards its anchor and uncovers the cell at its far end; the hit on its last section destroys it
/// like any cover. Matches next to it pull it back, each matched chip once, and so do riddles next to it.
///
/// Its rectangular size gives its line: x > 1 to the right of the anchor, x < 1 to the left, y > 1 downwards,
/// y < 1 upwards; a one-cell curtain hangs towards the cell parameter "side". A rectangle, a zero or a line longer
/// than nine cells is bad data, which becomes a line of one to nine cells with a warning.
///
/// The sections slide inside a mask; each curtain on the board takes a band of three sorting orders of its own from
/// the level's `CurtainExtension`, so that one curtain's mask never cuts another's sections.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class SpriteMask;
class SpriteRenderer;

class Curtain final : public ACover, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr std::string_view DirectionParam = "side";
  /// Sections of the template.
  static constexpr int _maxStates = 9;

  /// The visual root, turned towards the curtain's direction; unturned, the sections hang downwards.
  Ref<Node> main;
  /// The template's sections, one cell apart from the anchor outwards; the last one carries the hem.
  std::vector<Ref<Node>> states;
  std::vector<Ref<SpriteRenderer>> _stateRends;
  float effectTime = 0.5f;
  float trailTime = 0.5f;
  /// The rod at the anchor, stretched on every hit.
  Ref<Node> trailObject;
  Ref<SpriteMask> _mask;

  /// Keeps the line within bounds before the cells are covered.
  void Setup(Slot& slot, Vec2i rectSize) override;
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// Pulls back one section: 1 while sections remain; the last one's hit destroys the curtain.
  int Hit(HitReason reason, bool ignoreLayers) override;
  Routine Destroying() override;

  /// Sections still covering cells.
  int CurrentState() const { return _currentState; }
  Side Direction() const { return _direction; }
  /// The sections that hang, anchor first.
  const std::vector<Ref<Node>>& HangingSections() const { return _hanging; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  static Side DirectionOf(Vec2i size, const SlotContent& info);
  static Vec2i ToLine(Vec2i size);
  void HangSections();
  void SetUpMask();
  void PullBack();
  /// The cell that the far end uncovered when the line became `size`.
  Vec2i FreedCell(Vec2i size) const;

  int _currentState = 3;
  Side _direction = Side::Bottom;
  std::vector<Ref<Node>> _hanging;
  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

/// The level-wide side of the curtains: it hands each curtain its band of sorting orders, from 0 on each board.
class CurtainExtension final : public ALevelExtension {
 public:
  /// The first order of the next curtain's band.
  static inline RunLocal<int> _maskSortingIndex{0};

  bool HasDetails() const override { return true; }
  bool IsCompatibleWith(const ASlotContent& content) const override;
  void Setup(LevelExtensionInfo& /*info*/) override {}

 protected:
  void OnKill() override;
  void OnDestroy() override;
};

}  // namespace ember
