#include "puzzle/rules/matching/match_three_swap_utils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/object.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/contents/wall_view.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {

namespace {

constexpr int kMaxRunLength = 100;
constexpr int kBombMovePotential = 10;
constexpr int kMixMovePotential = 1000;
constexpr int kBigMatchWorth = 1000;
constexpr int kBigMatchEntries = 3;

/// Scratch lists shared by every analysis, so that it allocates only what it returns.
struct AnalysisScratch {
  std::vector<ItemColor> colors;
  std::array<std::vector<Ref<ASlotContent>>, 4> sides;
  std::vector<Ref<ASlotContent>> square;
};

RunLocal<AnalysisScratch> scratch;

int StraightIndex(Side side) {
  switch (side) {
    case Side::Right:
      return 0;
    case Side::Top:
      return 1;
    case Side::Left:
      return 2;
    default:
      return 3;
  }
}

/// The content of `position` when it can join a match of colour `color`, else null.
ASlotContent* MatchingContentAt(SlotManager& slotManager, Vec2i position, ItemColor color) {
  Slot* slot = slotManager.GetSlot(position);
  if (!slot) return nullptr;
  ASlotContent* content = slot->CurrentContent();
  if (!content || !content->CanBeMatched) return nullptr;
  IColored* colored = content->Colored();
  if (!colored || !ItemColorUtils::IsMatchWith(color, colored->Color())) return nullptr;
  return content;
}

void CollectRun(SlotManager& slotManager, Vec2i start, Side side, ItemColor color,
                std::vector<Ref<ASlotContent>>& run) {
  run.clear();
  const Vec2i step = SideExtension::ToVector2Int(side);
  Vec2i position = start + step;
  while (static_cast<int>(run.size()) < kMaxRunLength) {
    ASlotContent* content = MatchingContentAt(slotManager, position, color);
    if (!content) break;
    run.emplace_back(content);
    position += step;
  }
}

/// The 2x2 blocks around the cell whose three other cells match, one quadrant per straight side, each as its cell on
/// that side, its corner and its cell on the next straight side. `runs` are the cell's runs by straight side: the
/// first of each is the neighbour there when it matches, so only the corners of quadrants whose two neighbours match
/// are looked at.
void CollectSquares(SlotManager& slotManager, Vec2i start, ItemColor color,
                    const std::array<std::vector<Ref<ASlotContent>>, 4>& runs, std::vector<Ref<ASlotContent>>& square) {
  for (const Side side : SideExtension::OnlyStraightSides) {
    const std::vector<Ref<ASlotContent>>& near = runs[StraightIndex(side)];
    const std::vector<Ref<ASlotContent>>& across = runs[StraightIndex(SideExtension::RotateSide(side, 2))];
    if (near.empty() || across.empty()) continue;
    const Vec2i corner = start + SideExtension::ToVector2Int(SideExtension::RotateSide(side, 1));
    ASlotContent* cornerContent = MatchingContentAt(slotManager, corner, color);
    if (!cornerContent) continue;
    square.push_back(near.front());
    square.emplace_back(cornerContent);
    square.push_back(across.front());
  }
}

SolutionPtr AnalyzeUniversal(Slot& slot, IColored& colored, SlotManager& slotManager, bool squares) {
  std::vector<ItemColor>& noted = scratch->colors;
  for (const Side side : SideExtension::OnlyStraightSides) {
    const Slot* neighbour = slot[side];
    if (neighbour && ItemColorUtils::IsPhysicalColor(neighbour->Color())) noted.push_back(neighbour->Color());
  }
  // The nested analyses clear the shared list.
  const std::vector<ItemColor> tried = noted;
  std::vector<SolutionPtr> found;
  for (const ItemColor color : tried) {
    colored.SetColor(color);
    if (SolutionPtr solution = MatchThreeSwapUtils::MatchAnalyze(&slot, slotManager, squares)) {
      found.push_back(std::move(solution));
    }
  }
  colored.SetColor(ItemColor::Universal);
  return MatchThreeSwapUtils::GetHighestPotentialSolution(found);
}

void Append(std::vector<Ref<ASlotContent>>& to, const std::vector<Ref<ASlotContent>>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

SolutionPtr SingleChipSolution(AChip* first, AChip* second = nullptr) {
  auto solution = std::make_shared<Solution>();
  if (first) solution->Contents.emplace_back(first);
  if (second) solution->Contents.emplace_back(second);
  return solution;
}

IBomb* BombIn(const Slot& slot) {
  ASlotContent* content = slot.CurrentContent();
  return content ? content->Bomb() : nullptr;
}

/// Whether a chip of `color` arriving at `to` from `from` could be part of a match there. A line needs two cells of
/// its colour in a row beside it; a square needs the cell beyond it and one at its side. The cell left behind then
/// holds a chip of another real colour, so no line or square passes through it.
bool MayMatchOnArrival(SlotManager& slotManager, Vec2i to, Vec2i from, ItemColor color, bool squares) {
  const Vec2i ahead = to - from;
  const Vec2i side{ahead.y, ahead.x};
  const auto matches = [&](Vec2i offset) { return MatchingContentAt(slotManager, to + offset, color) != nullptr; };
  const bool next = matches(ahead);
  if (next && matches(ahead * 2)) return true;
  const bool oneSide = matches(side);
  const bool otherSide = matches(-side);
  if (oneSide && (otherSide || matches(side * 2))) return true;
  if (otherSide && matches(-side * 2)) return true;
  return squares && next && (oneSide || otherSide);
}

/// Which cells of a swap could hold a match once the two chips have changed places. Both, unless the swap is of two
/// chips of different real colours between neighbouring cells, where the arriving chip's surroundings tell.
struct SwapReach {
  bool own = true;
  bool other = true;

  bool Any() const { return own || other; }
};

SwapReach ReachOfSwap(SlotManager& slotManager, const Slot& slot, const Slot& neighbour, const IColored* colored,
                      const IColored* otherColored, bool squares) {
  if (!colored || !otherColored) return {};
  const ItemColor color = colored->Color();
  const ItemColor otherColor = otherColored->Color();
  if (!ItemColorUtils::IsPhysicalColor(color) || !ItemColorUtils::IsPhysicalColor(otherColor)) return {};
  const Vec2i step = neighbour.Position - slot.Position;
  if (std::abs(step.x) + std::abs(step.y) != 1) return {};
  return {.own = MayMatchOnArrival(slotManager, slot.Position, neighbour.Position, otherColor, squares),
          .other = MayMatchOnArrival(slotManager, neighbour.Position, slot.Position, color, squares)};
}

/// What the swap of `move` would clear, worked out with the chips exchanged and put back. A cell out of `reach` holds
/// no match.
void MeasureSwap(SlotManager& slotManager, Slot& slot, Slot& neighbour, bool squares, SwapReach reach, Move& move) {
  MatchThreeSwapUtils::MakeSwap(slotManager, move);
  const SolutionPtr own = reach.own ? MatchThreeSwapUtils::MatchAnalyze(&slot, slotManager, squares) : nullptr;
  const SolutionPtr other = reach.other ? MatchThreeSwapUtils::MatchAnalyze(&neighbour, slotManager, squares) : nullptr;
  MatchThreeSwapUtils::MakeSwap(slotManager, move);

  move.Potential = (own ? own->Potential : 0) + (other ? other->Potential : 0);
  if (own && other) {
    move.Solution = own->Potential > other->Potential ? own : other;
  } else {
    move.Solution = own ? own : other;
  }
}

/// The neighbour along `axis` whose chip can change places with the chip of `slot`; null when either cannot move or a
/// wall stands between them.
Slot* SwapPartner(Slot& slot, Side axis) {
  Slot* neighbour = slot[axis];
  if (!neighbour) return nullptr;
  AChip* chip = slot.Chip();
  if (!chip || slot.CurrentContent() != chip) return nullptr;
  // A chip under a block or a cover cannot be swapped.
  AChip* other = neighbour->Chip();
  if (other && neighbour->CurrentContent() != other) return nullptr;
  if (!neighbour->IsActiveSlot || MatchThreeSwapUtils::CheckForWallOnPath(*neighbour, axis)) return nullptr;
  return neighbour;
}

/// The mix table as the search asks it, for every pair of neighbouring chips: which pairs of its few distinct names
/// some row holds, in either order. Neighbours mostly share a name, so the last name looked up is tried first.
class MixTable {
 public:
  explicit MixTable(const std::vector<BombMix>& mixes) {
    for (const BombMix& mix : mixes) {
      AddName(mix.FirstBomb);
      AddName(mix.SecondBomb);
    }
    _paired.assign(_names.size() * _names.size(), false);
    for (const BombMix& mix : mixes) {
      const std::size_t first = IndexOf(mix.FirstBomb);
      const std::size_t second = IndexOf(mix.SecondBomb);
      _paired[first * _names.size() + second] = true;
      _paired[second * _names.size() + first] = true;
    }
  }

  bool HasMix(std::string_view chipAname, std::string_view chipBname) const {
    const std::size_t first = IndexOf(chipAname);
    if (first == kUnnamed) return false;
    const std::size_t second = IndexOf(chipBname);
    return second != kUnnamed && _paired[first * _names.size() + second];
  }

 private:
  static constexpr std::size_t kUnnamed = static_cast<std::size_t>(-1);

  std::size_t IndexOf(std::string_view name) const {
    if (_lastIndex != kUnnamed && name == _names[_lastIndex]) return _lastIndex;
    const auto found = std::ranges::find(_names, name);
    if (found == _names.end()) return kUnnamed;
    _lastIndex = static_cast<std::size_t>(found - _names.begin());
    return _lastIndex;
  }
  void AddName(std::string_view name) {
    if (std::ranges::find(_names, name) == _names.end()) _names.push_back(name);
  }

  std::vector<std::string_view> _names;
  /// By the two names' indices.
  std::vector<bool> _paired;
  mutable std::size_t _lastIndex = kUnnamed;
};

/// Pushes what swapping the chip of `slot` with its neighbour along `axis` is worth, when the two can be swapped.
void FindSwap(PriorityQueue<Move>& moves, SlotManager& slotManager, Slot& slot, Side axis, const MixTable& mixes,
              bool squares) {
  Slot* neighbour = SwapPartner(slot, axis);
  if (!neighbour) return;
  AChip* chip = slot.Chip();
  AChip* other = neighbour->Chip();
  Move move{slot.Position, neighbour->Position, 0, nullptr};
  if (other && mixes.HasMix(chip->GetNode().name, other->GetNode().name)) {
    move.Potential = kMixMovePotential;
    move.Solution = SingleChipSolution(chip, other);
    moves.Push(std::move(move));
    return;
  }

  MatchThreeSwapUtils::FindActivationBySwap(moves, slot, axis);

  // Two chips of one colour make nothing new by changing places.
  const IColored* colored = chip->Colored();
  const IColored* otherColored = other ? other->Colored() : nullptr;
  if (colored && otherColored && colored->Color() == otherColored->Color()) return;
  const SwapReach reach = ReachOfSwap(slotManager, slot, *neighbour, colored, otherColored, squares);
  if (!reach.Any()) return;

  MeasureSwap(slotManager, slot, *neighbour, squares, reach, move);
  if (move.Potential <= 0) return;
  if (move.Solution->Count > kBigMatchEntries) move.Potential = move.Solution->Count * kBigMatchWorth;
  moves.Push(std::move(move));
}

}  // namespace

SolutionPtr MatchThreeSwapUtils::MatchAnalyze(Slot* slot, SlotManager& slotManager, bool squares) {
  if (!slot) return nullptr;
  ASlotContent* content = slot->CurrentContent();
  if (!content) return nullptr;
  IColored* colored = content->Colored();
  if (!colored || !content->CanBeMatched) return nullptr;
  const ItemColor color = colored->Color();

  AnalysisScratch& lists = *scratch;
  lists.colors.clear();
  lists.square.clear();
  if (color == ItemColor::Universal) return AnalyzeUniversal(*slot, *colored, slotManager, squares);

  const Vec2i position = slot->Position;
  for (const Side side : SideExtension::OnlyStraightSides) {
    CollectRun(slotManager, position, side, color, lists.sides[StraightIndex(side)]);
  }
  if (squares) CollectSquares(slotManager, position, color, lists.sides, lists.square);

  const std::vector<Ref<ASlotContent>>& right = lists.sides[StraightIndex(Side::Right)];
  const std::vector<Ref<ASlotContent>>& top = lists.sides[StraightIndex(Side::Top)];
  const std::vector<Ref<ASlotContent>>& left = lists.sides[StraightIndex(Side::Left)];
  const std::vector<Ref<ASlotContent>>& bottom = lists.sides[StraightIndex(Side::Bottom)];
  const int horizontal = static_cast<int>(right.size() + left.size());
  const int vertical = static_cast<int>(top.size() + bottom.size());
  // A square counts only where the cell is not the crossing of two lines.
  const bool useSquare = !lists.square.empty() && (horizontal < 2 || vertical < 2);
  if (!useSquare && horizontal < 2 && vertical < 2) return nullptr;

  auto solution = std::make_shared<Solution>();
  solution->Contents.emplace_back(content);
  // Beside a square a line of three is dropped, and a longer line stays.
  if (horizontal >= 2 && (!useSquare || horizontal >= 3)) {
    Append(solution->Contents, right);
    Append(solution->Contents, left);
    solution->HCount = horizontal;
    solution->Horizontal = true;
  }
  if (vertical >= 2 && (!useSquare || vertical >= 3)) {
    Append(solution->Contents, top);
    Append(solution->Contents, bottom);
    solution->VCount = vertical;
    solution->Vertical = true;
  }
  if (useSquare) {
    Append(solution->Contents, lists.square);
    solution->Square = true;
  }
  solution->Count = static_cast<int>(solution->Contents.size());
  solution->X = position.x;
  solution->Y = position.y;
  solution->Color = color;
  solution->SetAdjacencies();
  solution->Potential = static_cast<int>(solution->Affected.size());
  return solution;
}

SolutionPtr MatchThreeSwapUtils::GetHighestPotentialSolution(const std::vector<SolutionPtr>& solutions) {
  SolutionPtr best;
  for (const SolutionPtr& solution : solutions) {
    if (!best || solution->Potential > best->Potential ||
        (solution->Potential == best->Potential && solution->Count > best->Count)) {
      best = solution;
    }
  }
  return best;
}

bool MatchThreeSwapUtils::HasAnySolution(LevelRule& rule) {
  SlotManager& slotManager = rule.SlotManager();
  for (const auto& [position, slot] : slotManager.AllActive) {
    if (MatchAnalyze(slot.Get(), slotManager, rule.Squares)) return true;
  }
  return false;
}

void MatchThreeSwapUtils::MakeSwap(SlotManager& slotManager, const Move& move) {
  Slot* from = slotManager.GetSlot(move.From);
  Slot* to = slotManager.GetSlot(move.To);
  if (!from || !to) {
    EngineLog::Warning(fmt::format("Cannot swap ({}, {}) with ({}, {}): not an active cell", move.From.x, move.From.y,
                                   move.To.x, move.To.y));
    return;
  }
  AChip* first = from->Chip();
  AChip* second = to->Chip();
  if (!first && !second) return;
  Slot& firstSlot = first && first->GetSlot() ? *first->GetSlot() : *from;
  Slot& secondSlot = second && second->GetSlot() ? *second->GetSlot() : *to;
  // The model only: a swap that the search tries and takes back moves no node, nor leaves one moved.
  firstSlot.SetChipInModel(second);
  secondSlot.SetChipInModel(first);
}

std::uintptr_t MatchThreeSwapUtils::IdentityWord(const Object* each) {
  const ObjectId id = each ? each->Identity() : ObjectId{};
  return static_cast<std::uintptr_t>(id.index) << 32 | id.generation;
}

void MatchThreeSwapUtils::ReadSearchInputs(const SlotManager& slotManager, std::vector<std::uintptr_t>& inputs) {
  const auto identity = [&inputs](const Object* each) { inputs.push_back(IdentityWord(each)); };
  const auto content = [&](const ASlotContent* each) {
    identity(each);
    if (!each) return;
    // A content's template gives its name, which the mix table reads.
    identity(each->Original.Get());
    identity(each->GetSlot());
    const IColored* colored = each->Colored();
    const std::uintptr_t color = colored ? static_cast<std::uintptr_t>(colored->Color()) + 1 : 0;
    const IBomb* bomb = each->Bomb();
    const std::uintptr_t bombWays =
        bomb ? 1U | (bomb->ActivatesBySwap() ? 2U : 0U) | (bomb->ActivatesByDoubleTap() ? 4U : 0U) : 0U;
    inputs.push_back(color << 4 | bombWays << 1 | (each->CanBeMatched ? 1U : 0U));
  };
  inputs.clear();
  inputs.push_back(BoardChanges::LayoutCount());
  // Neighbours out of play lend their colour and contents to the analysis too.
  for (const auto& [position, ref] : slotManager.All) {
    const Slot* slot = ref.Get();
    identity(slot);
    if (!slot) continue;
    inputs.push_back(slot->IsActiveSlot ? 1U : 0U);
    content(slot->Cover.Get());
    content(slot->Block.Get());
    content(slot->Chip());
  }
  for (const auto& [position, ref] : slotManager.AllActive) identity(ref.Get());
  Wall::AppendClosedEdges(inputs);
}

void MatchThreeSwapUtils::FindMoves(PriorityQueue<Move>& moves, SlotManager& slotManager,
                                    const std::vector<BombMix>& bombMixes, bool squares) {
  const MixTable mixes(bombMixes);
  for (const Side axis : analyzeAxises) {
    for (const auto& [position, slotRef] : slotManager.AllActive) {
      Slot* slot = slotRef.Get();
      if (!slot) continue;
      FindDoubleTap(moves, *slot);
      FindSwap(moves, slotManager, *slot, axis, mixes, squares);
    }
  }
}

void MatchThreeSwapUtils::FindDoubleTap(PriorityQueue<Move>& moves, Slot& slot) {
  const IBomb* bomb = BombIn(slot);
  if (!bomb || !bomb->ActivatesByDoubleTap()) return;
  moves.Push(Move{slot.Position, slot.Position, kBombMovePotential, SingleChipSolution(slot.Chip())});
}

void MatchThreeSwapUtils::FindActivationBySwap(PriorityQueue<Move>& moves, Slot& slot, Side asix) {
  const IBomb* bomb = BombIn(slot);
  if (!bomb || !bomb->ActivatesBySwap()) return;
  const Slot* neighbour = slot[asix];
  if (!neighbour) return;
  moves.Push(Move{slot.Position, neighbour->Position, kBombMovePotential, SingleChipSolution(slot.Chip())});
}

bool MatchThreeSwapUtils::CheckForWallOnPath(Slot& slot, Side side) {
  const WallView* view = Wall::GetWallAt(slot);
  if (!view) return false;
  if (side == Side::Top) return view->Horizontal && view->Horizontal->Layer > 0;
  if (side == Side::Right) return view->Vertical && view->Vertical->Layer > 0;
  return false;
}

const BombMix* MatchThreeSwapUtils::FindBombMix(const std::vector<BombMix>& bombMixes, const std::string& chipAname,
                                                const std::string& chipBname) {
  // Compared in place: the search asks this of every neighbouring pair of chips on the board.
  const auto found = std::ranges::find_if(bombMixes, [&](const BombMix& mix) {
    return (mix.FirstBomb == chipAname && mix.SecondBomb == chipBname) ||
           (mix.FirstBomb == chipBname && mix.SecondBomb == chipAname);
  });
  return found == bombMixes.end() ? nullptr : &*found;
}

}  // namespace ember
