/// Chip generators: the cell modifiers on the top row of a level through which every new chip enters the board.
///
/// In each refill the gravity asks every generator whose cell stands empty to fill it. A generator draws from its own
/// draw table when the level gives it overrides (the cell parameter "Probability"), else from the board's main one,
/// and the board's spawn limiters may force a wanted chip first or veto an unwanted one. Nothing is thrown out of a
/// generator: whatever goes wrong is logged and leaves the cell empty until the next refill.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/features/generation/probability/equable_pool.h"

namespace ember {

class AChip;
class ProbabilityRuntime;
struct LevelProbabilityInfo;

/// Chip names that a draw must avoid; none means a draw without that restriction.
using ExceptionChips = std::optional<std::span<const std::string>>;

class BaseGenerator : public ASlotModifier, public IDefaultSlotContent, public INeedToBeSetup {
 public:
  BaseGenerator();
  ~BaseGenerator() override;

  /// Whether slot transformations may move it; from the cell parameter "CanBeMoved".
  bool CanBeMovedByTransform = true;

  /// Generators take no hits.
  bool CanReceiveDamage() const override { return false; }
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;
  /// The cell is active and empty, nothing lies over it, and nothing holds gravity back.
  virtual bool CanGenerate() const;
  /// Fills the cell. `giveChanceNext` says that another generator on the same cell follows in this refill.
  virtual void Generate(bool giveChanceNext);
  /// One chip from the draw table; null when none could be made.
  virtual AChip* GenerateInst();
  /// In the top row of the level: of its full height on a deep level.
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) const override;

  void GenerateWithExceptions(std::span<const std::string> exceptionChips);
  /// The next chip to make: forced by a limiter, else drawn, and drawn again while a limiter vetoes it.
  std::optional<ItemData> NextData(ExceptionChips exceptionChips);

  /// These act on an own draw table only, and answer whether there is one.
  bool TryAddRestriction(std::string_view chipName);
  bool TryRemoveRestriction(std::string_view chipName);
  /// Switches the own table to plain chips of every colour, keeping its overrides.
  bool TrySetMaxColorsToSpawn();

  /// The own draw table, else the board's main one; null before the board has one.
  ProbabilityRuntime* Probability() const;
  bool HasOwnProbability() const { return _ownProbabilityRuntime != nullptr; }

  /// Whether a limiter forbids this chip and colour now.
  bool NeedDisableSpawn(std::string_view chipName, ItemColor color) const;
  /// The chip that the first limiter that needs one and accepts this generator forces.
  std::optional<ItemData> NeedForceGeneration();

 protected:
  /// Draws, makes and places one chip; null, with the reason logged, when that fails.
  AChip* GenerationLogic(ExceptionChips exceptionChips);
  void OnKill() override;

 private:
  std::optional<ItemData> Draw(ExceptionChips exceptionChips);
  void ReadOwnProbability(Slot& slot, const SlotContent& info);

  std::unique_ptr<ProbabilityRuntime> _ownProbabilityRuntime;
  /// The table of every colour that the own draw table was switched to; it draws from it without owning it.
  std::shared_ptr<LevelProbabilityInfo> _wholeColorsTable;
};

/// The plain generator.
class SlotGenerator final : public BaseGenerator {
 public:
  /// For the level tools: the authored cell holds a generator of this type.
  static bool IsTagVisible(const SlotSettings& slotSettings);
};

}  // namespace ember
