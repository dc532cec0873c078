/// Chooses the cell that an airplane, a rocket of a mix or a character booster aims at. Every eligible cell in play
/// is scored by what a hit there would do for the level (blockers and their layers, chips of colours the level needs,
/// the goals' own ratings), and one of the best is drawn with the puzzle's generator, so that a replay draws the same.
/// A chosen cell is marked until whoever flies there clears the mark, and no other flight chooses it meanwhile.
#pragma once

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ASlotContent;
class CarpetGoal;
class Slot;
class IngredientsGoal;
class Teleport;

class SmartTargetSelector final : public Match3Root {
 public:
  static constexpr int kNoScore = INT_MIN;

  SmartTargetSelector();

  /// The scored choice, or with `ignorePriorities` a plain random one among the eligible cells; none without one.
  Slot* GetTarget(Slot* ownSlot, bool ignorePriorities);
  Slot* GetTarget(bool ignorePriorities) { return GetTarget(nullptr, ignorePriorities); }
  /// Up to `countOfInstances` different cells: the first scored, the others at random unless the level's goals need
  /// a path cleared.
  const std::vector<Ref<Slot>>& GetTargetsForMultipleInstances(Slot* ownSlot, int countOfInstances);
  void ResetRatings();
  /// The highest score that has cells, or `kNoScore`.
  static int Max(const std::map<int, std::vector<Ref<Slot>>>& results);

  /// What a hit at `pos` is worth to a level whose ingredients must come down that way.
  int IngredientsValue(Vec2i pos);
  /// What a hit at `pos` is worth for the teleports that send chips there or stand there.
  int TeleportsValue(Vec2i pos);
  /// What a flight from carpet to `slot` would spread.
  int CarpetValue(const Slot* ownSlot, const Slot& slot);
  /// What a hit on `content` is worth, by its kind, colour and layers.
  int ContentValue(Vec2i pos, const ASlotContent& content);
  /// What the level's goals make of `content`.
  int GoalValue(Vec2i pos, const ASlotContent& content);
  /// What a plain chip of `color` is worth to the jars that wait for that colour.
  int JarValue(Vec2i pos, const std::string& name, ItemColor color);

  /// Records a part of a cell's score under its label, for a developer who asks why a cell was chosen.
  void CollectDebugInfo(Vec2i slotPos, const std::string& source, int value);
  /// Logs the parts of the chosen cell's score, then forgets the parts of every cell.
  void LogDebugInfo(Vec2i pos);

 private:
  bool IsCandidate(const Slot& slot, const Slot* ownSlot) const;
  Slot* GetRandomTarget();
  Slot* GetScoredTarget(Slot* ownSlot);
  int Score(const Slot* ownSlot, const Slot& slot);
  /// Some goal of the level needs a path cleared, so that every flight is worth aiming.
  bool HasPathGoal() const;
  /// The level's carpet goal, if it has one.
  const CarpetGoal* LevelCarpetGoal() const;
  /// The board's teleports, looked up once.
  const std::vector<Ref<Teleport>>& Teleports();
  /// The level's ingredients goal, looked up once; null when there is none.
  const IngredientsGoal* LevelIngredientsGoal();

  std::vector<Ref<Slot>> _targets;
  std::optional<std::vector<Ref<Teleport>>> _teleports;
  std::optional<Ref<const IngredientsGoal>> _ingredientsGoal;
  std::map<int, std::vector<Ref<Slot>>> _evaluatedSlots;
  std::map<std::string, int, std::less<>> _contentValuations;
  struct CellOrder {
    bool operator()(Vec2i a, Vec2i b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
  };
  std::map<Vec2i, std::map<std::string, int>, CellOrder> _debugInfo;
};

}  // namespace ember
