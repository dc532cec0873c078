/// Gravity: lets chips fall into empty cells, has the generators refill the top and the teleports carry chips, and
/// tells when the board has come to rest.
///
/// A pass moves each chip at most one cell and marks it falling; the chip's own animation carries it there, and only a
/// chip at rest in its cell moves on. Straight falls win over diagonal slides: a chip slides only where no straight
/// fall will fill the cell. The board is still after two cycles in a row in which nothing moved, fell or was being
/// destroyed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class AChip;
class AntiGravitation;
class BaseGenerator;
class LevelRule;
class Slot;

class Falling final {
 public:
  explicit Falling(LevelRule& rule);

  /// Every generator on the board, once the board has been built.
  void FillGenerators();
  /// With no anti-gravity, or one that is not set up, chips fall down; otherwise by its straight sides, in its order.
  void SetGravityMap(const AntiGravitation* antigravity);

  /// The whole gravity step; the pipeline waits for its end.
  Routine ProcessGravity();

  /// One refill by the generators.
  void GenerateNew();
  /// One pass over the board by each of `sides`; whether anything moved.
  bool ProcessAllChipsMoves(const std::vector<Side>& sides, bool priorityStrightMoves);
  bool ProcessStraightMoves() { return ProcessAllChipsMoves(_straightMap, false); }
  bool ProcessDiagonalMoves() { return ProcessAllChipsMoves(_diagonalMap, true); }

  bool TryMove(Slot& slot, Side side, bool priorityStrightMoves);
  /// The chip in `slot` is at rest and the cell on `side` is free to take it.
  bool CanMove(const Slot* slot, Side side) const;
  static bool HasPath(const Slot* slot, Side side);
  /// The first straight gravity side by which a chip may leave `slot`, or `Side::Null`.
  Side GetStrightPathSide(const Slot& slot) const;
  /// Whether a straight fall from above (directly, from a generator, or further up) will fill `slot`. Ingredient chips
  /// plan their way with it too.
  bool CanBeOccupiedByStrightMove(const Slot* slot) const;
  void MakeAMoveToSlot(Slot& slot, Side fallingSlotSide);
  /// Reserves the empty cells below `slot` for `chip`, so that no other chip slides into them while it falls.
  static void MarkPath(AChip& chip, Slot* slot, Slot* prevSlot);

  const std::vector<Side>& StraightMap() const { return _straightMap; }

 private:
  /// The entries of a cell's neighbours, `Side::Null` first.
  static constexpr int kSideEntries = 9;

  /// What a pass over `sides` would do, as one look at the board tells.
  enum class PassOutlook {
    /// No chip is falling, stands on a teleport or `MayLeave` its cell: the pass finds nothing to do.
    Still,
    /// Chips are falling, and no other chip stands on a teleport or `MayLeave` its cell: the pass changes nothing, and
    /// finds the falling chips moving.
    OnlyFalling,
    /// A chip may move or be carried: each cell has to be tried, in the pass's order.
    MayChange,
  };
  bool CanBeOccupiedFrom(const Slot* slot, std::vector<const Slot*>& visited) const;
  /// The last look's answer while `BoardChanges` has counted nothing since and the pass is the same, else a new look.
  PassOutlook KnownOrNewOutlook(const std::vector<Side>& sides, bool priorityStrightMoves);
  /// Reads the cells into `_seen` for the look, and for the pass that follows it when the board may change.
  PassOutlook LookAhead(const std::vector<Side>& sides, bool priorityStrightMoves, Vec2i size);
  /// False when the chip in `slot` cannot move by `side` in this pass: the cell there, and when straight falls come
  /// first every straight neighbour, is missing or holds a chip. `TryMove` would then change nothing.
  bool MayLeave(const Slot& slot, Side side, bool priorityStrightMoves) const;
  /// Whether a straight gravity side of `slot` leads to a cell that is there and holds no chip.
  bool HasStraightRoom(const Slot& slot) const;
  bool ProcessCell(Slot& slot, Side side, bool priorityStrightMoves);
  /// Brings `_layout` up to the board's cells in play and their links, when those have changed; whether it did.
  bool KnowLayout(Vec2i size);
  /// Brings `_seen` up to the board: reads again only the cells that changed since the last look, where the board's
  /// changes name them all, and every cell otherwise.
  void SeeChangedCells(bool isLayoutNew);
  /// Reads the cells into `_seen`, and whether any cell in play holds a teleport.
  void SeeCells();
  /// Reads the cell's chip again, and brings the room bits of the cells next to it up to it; its teleport stays as
  /// `SeeCells` found it, since a teleport that comes or goes has the next look read every cell.
  void SeeCell(int entry);
  /// As `ProcessAllChipsMoves` after a look that found a cell that may change, trying only the cells that `_seen` shows
  /// with a chip at rest and room to move; what a move changes is read again around it.
  bool ProcessSeenCells(const std::vector<Side>& sides, bool priorityStrightMoves);
  bool ProcessEveryCell(const std::vector<Side>& sides, bool priorityStrightMoves);
  /// The entry of `near` that holds the neighbour on `side`, or -1.
  static int NearEntryOf(Side side);
  /// A bit for each entry of `near`.
  using RoomBits = std::uint16_t;
  static RoomBits WayBit(int way) { return static_cast<RoomBits>(1U << static_cast<unsigned>(way)); }
  /// The bits of the ways out by `sides`.
  static RoomBits WayBitsOf(std::span<const Side> sides);
  /// The ways out of a cell in play that lead to a neighbour with room, as `_seen` shows them.
  RoomBits SeenRoomNear(std::size_t cell) const;
  /// Ticks once after a pass in which chips came to rest. A chip that ends one step of its fall and is sent on by the
  /// pass is falling again, so a long fall sounds once, where it stops, and not on every frame.
  void SoundLandings();
  /// Whether a chip that was falling after the last pass has come to rest and is still on the board; `falling` is the
  /// list of the chips falling now.
  bool HasAnyLanded(const std::vector<Ref<AChip>>& falling) const;

  std::vector<Ref<BaseGenerator>> _generators;
  /// The chips that were falling after the last pass.
  std::vector<Ref<AChip>> _inFlight;
  std::vector<Side> _straightMap;
  std::vector<Side> _diagonalMap;
  /// The last look at the board for a pass, by whether straight falls come first. An answer that the board may change
  /// is never taken again: the pass that follows it tries each cell.
  struct KnownOutlook {
    std::uint64_t changes = 0;
    std::vector<Side> sides;
    Vec2i size{0, 0};
    PassOutlook outlook = PassOutlook::MayChange;
  };
  std::array<KnownOutlook, 2> _knownOutlooks;
  /// The cells in play in the board's row order, which a pass tries, then the cells out of play next to them; with
  /// each cell's neighbours as entries of the same list, by side. A pass moves chips and never cells, so the list is
  /// made again only once cells or their links have changed.
  struct Layout {
    std::uint64_t changes = 0;
    Vec2i size{-1, -1};
    bool isKnown = false;
    std::vector<Ref<Slot>> cells;
    std::size_t inPlay = 0;
    /// By `static_cast<int>(side) + 1`; -1 for no neighbour.
    std::vector<std::array<int, kSideEntries>> near;
    /// A cell in play that has another as its neighbour, and by which entry of its `near`.
    struct Link {
      int cell = 0;
      int way = 0;
    };
    /// For each entry, the cells in play that have it as a neighbour.
    std::vector<std::vector<Link>> seenFrom;
    /// Each cell's entry.
    std::unordered_map<const Slot*, int> entries;
  };
  /// A cell of `_layout` as the pass under way sees it.
  struct SeenCell {
    Slot* slot = nullptr;
    bool hasChip = false;
    bool isFalling = false;
    /// The cell is there and holds no chip.
    bool hasRoom = false;
    /// Of a cell in play.
    bool hasTeleport = false;
  };
  Layout _layout;
  std::vector<SeenCell> _seen;
  /// For each cell in play, the ways out that lead to a neighbour with room, as `_seen` shows them: what `HasRoom` and
  /// `HasStraightRoom` answer. Kept up as `SeeCell` finds a cell's room changed.
  std::vector<RoomBits> _roomNear;
  /// A cell of the pass holds a teleport, which may carry chips anywhere: the pass then tries each cell in full.
  bool _isTeleportSeen = false;
  /// `BoardChanges::Count` when `_seen` was last brought up to the board.
  std::uint64_t _seenAtChange = 0;
  /// The cells named as changed since then; kept to reuse its room.
  std::vector<const Slot*> _changedCells;
  /// The cells in play of the pass under way, in the board's row order; kept to reuse its room.
  std::vector<Slot*> _passCells;
  /// The cells that the question of a straight fall has climbed through; kept to reuse its room.
  mutable std::vector<const Slot*> _visited;
  LevelRule* _rule;
};

}  // namespace ember
