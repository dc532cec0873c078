/// Keeps one chip kind in one colour between a least and a greatest number on the board, as the level's chip table
/// asks. It counts those chips from what the board announces (paintings, repaintings and removals) and never looks at
/// the board itself.
///
/// The generators ask it before they drop a chip: while too few are on the board it forces its chip and colour, and
/// once the greatest number is reached it forbids them. Forcing is spread out: within one fall, from one settling of
/// the board to the next, it is granted to a generator only when at most one forced generator lies in line beside
/// it, and a generator already forced may be forced once more in that fall, however many generators ask.
///
/// Limiters are made when the board is built, before any content, and live to the end of the session.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "puzzle/board/item_color.h"

namespace ember {

class AChip;
class ALiveContent;
class ASlotContent;

class GenerationLimiter final {
 public:
  /// The colour for which a chip without colour counts, as it comes onto the board and as it leaves it.
  static constexpr ItemColor ColorOfUncolored = ItemColor::Red;

  /// `chip` is the catalogue's template of the chip; a maximum of 0 or less sets no maximum.
  GenerationLimiter(const AChip& chip, ItemColor color, int minOnField, int maxOnField);
  GenerationLimiter(const GenerationLimiter&) = delete;
  GenerationLimiter& operator=(const GenerationLimiter&) = delete;

  /// The template, which may be gone once the scene unloads.
  Ref<AChip> Chip() const { return _chip; }
  /// The template's name, by which the generators ask for it.
  const std::string& ChipName() const { return _chipName; }
  ItemColor Color() const { return _color; }
  /// Fewer than the least number are on the board.
  bool NeedForceSpawn() const { return _needForceSpawn; }
  /// The greatest number, when there is one, is reached.
  bool NeedPreventSpawn() const { return _needPreventSpawn; }
  int Count() const { return _currentValue; }

  /// Counts a new content without colour when it is of this limiter's chip class and the limiter is the one for
  /// `ColorOfUncolored`, the only one that counts it out again.
  bool TryRegisterUncoloredContent(const ASlotContent& content);
  /// Whether the generator standing on `generator`'s cell may be forced to drop this chip now; records it if so.
  bool TryForce(const ASlotContent& generator);
  bool TryForce(Vec2i generatorPosition);
  /// Which generators it has forced in this fall; putting that back undoes the forcing done in between.
  struct Forcing {
    std::vector<Vec2i> forcedThisTurn;
    int forceCounter = 0;
  };
  Forcing SaveForcing() const { return {_forcedThisTurn, _forceCounter}; }
  void RestoreForcing(Forcing forcing) {
    _forcedThisTurn = std::move(forcing.forcedThisTurn);
    _forceCounter = forcing.forceCounter;
  }
  void UpdateLimits();

 private:
  void OnRepainted(const ASlotContent& content, ItemColor previousColor, bool wasPainted);
  void OnContentRemoved(const ALiveContent& content);
  void OnAllChipsFall();

  bool IsSameChip(const ALiveContent& content) const;
  bool IsSameColor(const ALiveContent& content) const;
  /// How many forced generators lie in unbroken straight lines beside `position`.
  int CountForcedNeighbours(Vec2i position) const;
  bool WasForced(Vec2i position) const;

  Ref<AChip> _chip;
  std::string _chipName;
  /// Chips are told apart by their class alone.
  std::type_index _chipClass;
  ItemColor _color;
  int _minOnField;
  int _maxOnField;
  int _currentValue = 0;
  bool _needForceSpawn = false;
  bool _needPreventSpawn = false;
  std::vector<Vec2i> _forcedThisTurn;
  int _forceCounter = 0;
  Lifetime _listening;
};

}  // namespace ember
