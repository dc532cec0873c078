/// Walls stand on the edges between two neighbouring cells, not in cells, and have layers. While one stands it refuses
/// the swap across it, keeps chips from falling across it, straight or by a diagonal that it closes, stops the hits of
/// a match beside a blocker through it, and stops dough spreading through it.
///
/// A wall loses a layer when an explosion or attack covers the cells on both of its sides (`Project::OnAttackedSlots`),
/// and falls all at once when a pet walks across it (`Project::PetMoved`). A fallen wall never comes back.
///
/// The level lists the walls as one extension whose cells carry "v", the layers of the wall on the cell's left edge,
/// and "h", those of the wall on its bottom edge. A wall is drawn by the `WallView` of the cell that records it, which
/// is the cell to its right or above it. A vertical wall is built only when the cell to its left is part of the level,
/// a horizontal one only when the cell that records it is.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/level/level_extension.h"
#include "puzzle/board/project.h"

namespace ember {

class SlotMap;
class WallView;
struct SlotSettings;

class Wall final : public ALevelExtension {
 public:
  static constexpr std::string_view VerticalKey = "v";
  static constexpr std::string_view HorizontalKey = "h";

  /// Where the wall on one side of a cell is recorded.
  struct Coord {
    bool Exist = false;
    /// The cell whose view carries it.
    Vec2i Coordinate{0, 0};
    bool IsVertical = false;
  };
  /// The level's cells by position.
  using DesignSlots = std::vector<std::pair<Vec2i, const SlotSettings*>>;

  /// The wall views of the board, in the order they were made.
  static std::vector<WallView*> Views();
  /// Each registered cell with its view and which of the view's two edges are closed, in the order `GetWallAt` asks.
  static void AppendClosedEdges(std::vector<std::uintptr_t>& to);
  /// The view of the walls on the cell's left and bottom edges, or null.
  static WallView* GetWallAt(const Slot& slot);
  /// Whether a wall stands on that side of the cell; never on a diagonal side.
  static bool IsBlocking(const Slot& slot, Side side);
  /// Refuses swaps both ways across `side` of the cell at `destroyPosition`, when both cells are in play.
  static void Lock(const SlotMap& activeSlots, Vec2i destroyPosition, Side side);
  static void Unlock(const SlotMap& activeSlots, Vec2i destroyPosition, Side side);

  static Coord GetCoord(Vec2i coord, Side side, const DesignSlots& slots);
  /// The layers of the wall on that side of the cell, 0 for none.
  static int IsWall(Vec2i coord, Side side, const DesignSlots& slots, LevelExtensionInfo& info);

  /// Builds every wall of the level.
  void Setup(LevelExtensionInfo& info) override;
  void Initialize() override;

  void AttackedSlotsHandler(const Project::Slots& slots) { TryDestroyWalls(slots, false); }
  void PetMovedHandler(const Project::Slots& slots) { TryDestroyWalls(slots, true); }

  /// Rebuilds where chips may fall from the cell and from each of its neighbours.
  static void UpdateWall(Slot* slot);
  /// Rebuilds where a chip may fall from the cell, by its gravity and the walls around it.
  static void UpdateFallingSides(Slot* slot);

  // The diagonal falls that the walls around a cell leave open. The lower two ask that one of the two L-shaped ways
  // to the diagonal cell is free; the upper two are kept as levels have always had them, which is not that test.
  static bool CanFallBottomLeft(const Slot& slot);
  static bool CanFallBottomRight(const Slot& slot);
  static bool CanFallTopLeft(const Slot& slot);
  static bool CanFallTopRight(const Slot& slot);

 protected:
  void OnKill() override;

 private:
  struct Registered {
    Ref<ember::Slot> slot;
    Ref<WallView> view;
  };

  void CreateWall(Slot& slot, int layers, bool vertical);
  /// Each cell of the list that carries a wall loses a layer of it for each time the cell on the wall's far side is
  /// in the list too; `ignoreLayers` fells it at once.
  static void TryDestroyWalls(const Project::Slots& slots, bool ignoreLayers);
  static void DamagePart(WallView& view, bool isVertical, bool ignoreLayers);

  static void UpdateFallingBottom(Slot& slot);
  static void UpdateFallingTop(Slot& slot);
  static void UpdateFallingLeft(Slot& slot);
  static void UpdateFallingRight(Slot& slot);

  /// The board's views; emptied with the board.
  static inline RunLocal<std::vector<Registered>> _views;
};

}  // namespace ember
