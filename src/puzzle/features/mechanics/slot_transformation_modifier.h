/// Marks a cell whose position has timed moves (see `SlotTransformationDescription`). It takes no hits. The moves
/// belong to the position: each turn they apply to whichever cell stands there.
#pragma once

#include <string_view>

#include "engine/assets/asset_ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/features/mechanics/slot_transformation_description.h"

namespace ember {

class SlotTransformationModifier final : public ASlotModifier, public INeedToBeSetup {
 public:
  static constexpr std::string_view kParameter = "SlotTransformation";
  static constexpr std::string_view kName = "SlotTransformationModifier";

  SlotTransformationDescription Description;
  /// Laid on the board's floor at the cell's position, pointing to where its first move goes: the position keeps it
  /// while cells come and go.
  TemplateRef<> Mark;

  bool CanReceiveDamage() const override { return false; }
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;

  /// For the level tools: the authored cell holds one.
  static bool IsTagVisible(const SlotSettings& slot);
  /// Whether the move runs after `move` moves have been made.
  static bool CanRun(const TransformationDescription& condition, int move);
  /// Whether that run is its last.
  static bool Completed(const TransformationDescription& condition, int move);
  /// The move that runs at `turnNumber`, or none; one that ran for the last time leaves the list.
  static std::optional<TransformationDescription> GetTransformForTurn(
      SlotTransformationDescription& slotTransformationDescription, int turnNumber);

  void Describe(Fields& fields) override;

 private:
  void LayMark(const Slot& slot) const;
};

}  // namespace ember
