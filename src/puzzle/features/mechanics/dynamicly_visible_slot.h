/// A cell that waits out of play until a condition on the game holds: a number of moves made, or a number of chips or
/// blocks of one kind on the board. After each turn the reaction tests the waiting cells, and those whose condition
/// holds grow into the board with what the level put in them.
///
/// The condition is given by the modifier's settings: "DynamiclyVisibleTarget" (1 for moves, 2 for chips),
/// "DynamiclyVisibleComparision" (0 =, 1 ≠, 2 <, 3 ≤, 4 >, 5 ≥), "DynamiclyVisibleValue" and, for chips,
/// "DynamiclyVisibleTargetTile", a class name optionally followed by "_" and a colour. A value above 0 keeps the cell
/// out of play at the start.
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/content_interfaces.h"

namespace ember {

class AChip;

enum class ConditionType { None = 0, Turn = 1, Chips = 2 };
enum class Comparision { Equal = 0, NonEqual = 1, Less = 2, LessOrEqual = 3, Greater = 4, GreaterOrEqual = 5 };

struct VisibilityCondition {
  ember::ConditionType ConditionType = ConditionType::None;
  ember::Comparision Comparision = Comparision::Equal;
  int Value = 0;

  friend bool operator==(const VisibilityCondition&, const VisibilityCondition&) = default;
};

class DynamiclyVisibleSlot final : public ASlotModifier, public INeedToBeSetup {
 public:
  static constexpr std::string_view ValueVariable = "DynamiclyVisibleValue";
  static constexpr std::string_view ComparisionVariable = "DynamiclyVisibleComparision";
  static constexpr std::string_view ConditionVariable = "DynamiclyVisibleTarget";
  static constexpr std::string_view TargetTileParameter = "DynamiclyVisibleTargetTile";

  /// The cells of the running board that still wait to join it. Emptied with the board.
  static inline RunLocal<std::vector<Ref<DynamiclyVisibleSlot>>> ActiveDynamicVisibleSlots;
  /// The growth of the cells that join the board in the running reaction.
  static inline RunLocal<TweenSequence> SlotsChangingSequence;

  VisibilityCondition ActiveVisibilityCondition;
  /// Marks the place of a cell that waits out of play, until it joins the board.
  TemplateRef<> Placeholder;

  bool CanReceiveDamage() const override { return false; }
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  VisibilityCondition CreateActiveCondition(const SlotContent& info);

  /// `value` compared with `target`; a comparison outside the six is refused.
  static bool CheckCondition(Comparision comparision, int value, int target);
  /// Lets the cell join the board when its condition holds after `moveNumber` moves.
  void AnalyzeMove(int moveNumber);
  /// For the level tools: the authored cell holds one.
  static bool IsTagVisible(const SlotSettings& slot);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  bool Holds(int moveNumber) const;
  /// The cells in play that hold what the condition counts.
  int CountTargets() const;
  void JoinTheBoard();
  void ShowPlaceholder(const Slot& slot);
  void RemovePlaceholder();

  const AChip* _targetTileType = nullptr;
  const ABlock* _targetBlockTileType = nullptr;
  ItemColor _targetTileColor = ItemColor::Unknown;
  float _slotScaleDelay = 0.01f;
  float _slotScaleTime = 0.3f;
  Ref<Node> _placeholder;
};

}  // namespace ember
