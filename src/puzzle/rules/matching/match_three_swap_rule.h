/// The rule that the puzzle's levels use: the player's half of the level rule.
///
/// It reads the pointer on the board and turns a drag past half a cell into a swap of two neighbours, and a short
/// press into a tap for the bomb double tap. A swap is animated there and back unless it makes a ready match or moves
/// a bomb that a swap sets off; two special chips that form a listed pair start their mix instead. In the Matching step
/// it clears every ready match that does not share cells with a better one, creates the bombs that the shapes earn and
/// slides the matched chips into the bomb's cell.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/rules/matching/bomb_mix.h"
#include "puzzle/rules/matching/combination.h"
#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "puzzle/rules/matching/solution.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {

class AChip;
class Slot;

class MatchThreeSwapRule final : public LevelRule {
 public:
  static constexpr int kQueueCapacity = 20;
  /// How long a press, a swap or a booster tap holds off the next one.
  static constexpr float kClickLockSeconds = 0.25f;

  MatchThreeSwapRule();

  void Initialize() override;

  void Control(bool isBegan, bool isPress, bool isOverUI, Vec2 point, bool isEnded) override;
  /// Searches the board for moves into `Moves`, unless the board is as the last search found it.
  bool IsThereAnyMoves() override;

  /// The rule waits for the player and no feature is busy.
  bool IsControlAvaliable() const;

  /// The click lock, shared by board swaps, booster taps and dialogue taps.
  static void SetClickTime();
  static bool IsClickTimeAllow();

  /// The player's swap of `slot` with its neighbour on `side`; also how a replay plays one back.
  void SwapByPlayer(Slot* slot, Side side);
  /// A tap as a replay plays it back: `pressedSlot` with `selectedSlot` already selected.
  void TryTapOnBomb(Slot* pressedSlot, Slot* selectedSlot);
  /// The first row of `BombMixes` for the two chip names, in either order.
  const BombMix* GetBombMix(const std::string& chipAname, const std::string& chipBname) const;

  bool IsSwapping() const { return _isSwapping; }
  std::vector<std::string> GetSoundNames() const;

  /// Creates a bomb that a mix's attendant match earned, once the mix has run.
  void DelayedSpawn(const SolutionPtr& delayed);

  void Describe(Fields& fields) override;

  std::vector<BombMix> BombMixes;
  std::vector<Combination> Combinations;
  float HintDelay = 10;
  float SwapDuration = 0.2f;
  PriorityQueue<Move> Moves;

 protected:
  Routine SessionModes(PlayingMode playingMode) override;
  void OnLateUpdate() override;

 private:
  friend class MoveHint;

  Routine SwapByPlayerRoutine(Ref<Slot> a, Ref<Slot> b);
  bool CanStartSwap(Slot* a, Slot* b);
  /// The mix that the two swapped chips start; false when it does not kill itself and drives the board alone, none
  /// when there is no such mix or it refused the two chips.
  std::optional<bool> StartMix(const BombMix& mix, Slot& a, Slot& b, AChip& chipA, AChip& chipB);
  void RefuseWholeBoardRowsWithoutColourBombs();
  /// Whether the exchanged chips make a ready match or carry a bomb that a swap sets off.
  bool TestSwap(Slot& a, Slot& b, AChip* chipA, AChip* chipB);
  void AcceptSwap(Slot& a, Slot& b, AChip* chipA, AChip* chipB, bool isMix, bool mixKillsSelf);
  void PressCell(Vec2 point);
  void TrySwapFromPress(Vec2 point);
  bool AcceptsTouch(const Slot* slot) const;

  /// Fills `Moves` for the board as it is. Each turn asks twice, the second time after a wait that mostly leaves the
  /// board as it was, and the search costs far more than reading what it depends on.
  void SearchMoves();

  // The Matching step.
  Routine MatchingStep();
  void FindSolutions();
  Routine MatchSolutions(PriorityQueue<SolutionPtr>& solutions);
  void FillMask();
  void SelectSolutions(const PriorityQueue<SolutionPtr>& solutions);
  void HitSolution(Solution& solution);
  void CreateBombs(int stepDate);
  void CreateBomb(const Solution& solution, int stepDate);
  Routine SlideToBombSlots();
  void CheckupCombinations(Solution& solution);
  std::vector<ASlotContent*> GetUniqSlotsFromSolutions(const PriorityQueue<SolutionPtr>& solutions) const;

  /// The countdown of the click lock, in fixed steps.
  static inline RunLocal<float> _clickTime{0};

  bool _isSwapping = false;
  /// The cell the last accepted swap started on, then its neighbour.
  std::vector<Ref<Slot>> _lastSwaped;
  int _matchTrick = 0;
  bool _mixTrick = false;
  Ref<Slot> _pressedSlot;
  Vec2 _startPoint{0, 0};
  PriorityQueue<SolutionPtr> _solutions;
  /// Cells still free for a match during one selection, by [x][y] over the level's area.
  std::vector<std::vector<bool>> _mask;
  PriorityQueue<SolutionPtr> _finalSolutions;
  /// What the last search read, and the board now; `Moves` holds that search's answer while they match.
  std::vector<std::uintptr_t> _searchedInputs;
  std::vector<std::uintptr_t> _searchInputsNow;
  bool _hasSearched = false;
};

}  // namespace ember
