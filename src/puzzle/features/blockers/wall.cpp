/*
 * Builds the level's walls and keeps swaps and falls in step with them. A cell records just its
 * left and bottom edges, so a wall on its right or top is looked up at the neighbour. `Setup`
 * reads the layers from the level, and `CreateWall` registers a view in the shared `_views` and
 * locks the swap across the edge; `UpdateWall` then rebuilds the falling sides around it. Attacks
 * and pet moves both go through `TryDestroyWalls` to `DamagePart`, which reverses the lock and the
 * falling sides once no layer is left.
 */
#include "puzzle/features/blockers/wall.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "foundation/log.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/wall_view.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/slots/slot_map.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"

namespace ember {
namespace {

constexpr std::string_view kViewItem = "WallView";
const Vec2i kLeftStep{-1, 0};
const Vec2i kDownStep{0, -1};

/// A standing wall on the cell's left edge, and on its bottom edge; a missing cell has neither.
bool V(const Slot* slot) {
  const WallView* view = slot ? Wall::GetWallAt(*slot) : nullptr;
  return view && view->HasVertical();
}
bool H(const Slot* slot) {
  const WallView* view = slot ? Wall::GetWallAt(*slot) : nullptr;
  return view && view->HasHorizontal();
}

const SlotSettings* DesignCell(const Wall::DesignSlots& slots, Vec2i position) {
  const auto found = std::ranges::find(slots, position, &std::pair<Vec2i, const SlotSettings*>::first);
  return found == slots.end() ? nullptr : found->second;
}

/// The side a chip of the cell falls to.
Side GravityOf(const Slot& slot) { return AntiGravitation::GetDirection(slot.Position); }

// Sides are held without duplicates, so a single `Unlock` undoes any number of `Lock` calls on the
// same edge.
void AddOnce(std::vector<Side>& sides, Side side) {
  if (std::ranges::find(sides, side) == sides.end()) sides.push_back(side);
}

void RemoveOnce(std::vector<Side>& sides, Side side) {
  const auto found = std::ranges::find(sides, side);
  if (found != sides.end()) sides.erase(found);
}

}  // namespace

std::vector<WallView*> Wall::Views() {
  std::vector<WallView*> views;
  for (const Registered& entry : *_views) {
    if (WallView* view = entry.view.Get()) views.push_back(view);
  }
  return views;
}

// Appends exactly three words per entry: cell, view, edges. The last is 1 for a closed bottom
// edge, 2 for a closed left edge, 3 for both, and 0 for neither or for a view that is gone.
void Wall::AppendClosedEdges(std::vector<std::uintptr_t>& to) {
  for (const Registered& entry : *_views) {
    const WallView* view = entry.view.Get();
    to.push_back(MatchThreeSwapUtils::IdentityWord(entry.slot.Get()));
    to.push_back(MatchThreeSwapUtils::IdentityWord(view));
    to.push_back(view ? (view->HasHorizontal() ? 1U : 0U) | (view->HasVertical() ? 2U : 0U) : 0U);
  }
}

// A linear search by cell identity. The fall tests call it several times per cell, so its cost
// grows with the number of registered walls.
WallView* Wall::GetWallAt(const Slot& slot) {
  for (const Registered& entry : *_views) {
    if (entry.slot == &slot) return entry.view.Get();
  }
  return nullptr;
}

bool Wall::IsBlocking(const Slot& slot, Side side) {
  switch (side) {
    case Side::Right:
      // The right side of (3, 4) is the left edge of (4, 4); in the same way a top side is the
      // bottom edge of the cell above.
      return V(slot[Side::Right]);
    case Side::Top:
      return H(slot[Side::Top]);
    case Side::Left:
      return V(&slot);
    case Side::Bottom:
      return H(&slot);
    default:
      return false;
  }
}

void Wall::Lock(const SlotMap& activeSlots, Vec2i destroyPosition, Side side) {
  Slot* slot = activeSlots.Get(destroyPosition);
  Slot* neighbour = activeSlots.Get(destroyPosition + SideExtension::ToVector2Int(side));
  // Nothing changes unless both cells are found, so the two lists always agree about the edge
  // between them.
  if (!slot || !neighbour) return;
  AddOnce(slot->BlockedForSwapSides, side);
  AddOnce(neighbour->BlockedForSwapSides, SideExtension::OppositeSide(side));
}

void Wall::Unlock(const SlotMap& activeSlots, Vec2i destroyPosition, Side side) {
  Slot* slot = activeSlots.Get(destroyPosition);
  Slot* neighbour = activeSlots.Get(destroyPosition + SideExtension::ToVector2Int(side));
  if (!slot || !neighbour) return;
  RemoveOnce(slot->BlockedForSwapSides, side);
  RemoveOnce(neighbour->BlockedForSwapSides, SideExtension::OppositeSide(side));
}

Wall::Coord Wall::GetCoord(Vec2i coord, Side side, const DesignSlots& slots) {
  const Vec2i next = coord + SideExtension::ToVector2Int(side);
  if (!SideExtension::IsStraight(side) || !DesignCell(slots, next)) return {};
  // Right of (2, 5) gives (3, 5) and top gives (2, 6), while left and bottom stay at (2, 5). A
  // sideways step crosses an upright wall, hence `IsHorizontal` of the side fills `IsVertical`.
  const bool pointsUp = side == Side::Right || side == Side::Top;
  return {true, pointsUp ? next : coord, SideExtension::IsHorizontal(side)};
}

int Wall::IsWall(Vec2i coord, Side side, const DesignSlots& slots, LevelExtensionInfo& info) {
  const Coord where = GetCoord(coord, side, slots);
  if (!where.Exist) return 0;
  SlotExtension* record = info.Slot(where.Coordinate, false);
  if (!record) return 0;
  return (*record)[where.IsVertical ? VerticalKey : HorizontalKey].Int();
}

void Wall::Initialize() {
  ALevelExtension::Initialize();
  // Removed before it is added, so that initializing twice does not make one attack take two
  // layers.
  Project::OnAttackedSlots->Remove(this, &Wall::AttackedSlotsHandler);
  Project::OnAttackedSlots->Add(this, &Wall::AttackedSlotsHandler);
  Project::PetMoved->Remove(this, &Wall::PetMovedHandler);
  Project::PetMoved->Add(this, &Wall::PetMovedHandler);
}

void Wall::OnKill() {
  Project::OnAttackedSlots->Remove(this, &Wall::AttackedSlotsHandler);
  Project::PetMoved->Remove(this, &Wall::PetMovedHandler);
  // The views go with the board's cells.
  _views->clear();
  ALevelExtension::OnKill();
}

void Wall::Setup(LevelExtensionInfo& info) {
  DesignSlots slots;
  // Without a session the list stays empty, `GetCoord` finds no neighbour in it and no wall is
  // built.
  if (const SessionInfo* session = Current()) {
    for (const SlotSettings& cell : session->Design().slots) slots.emplace_back(cell.Position, &cell);
  }
  const SlotMap& grid = SlotManager().All;
  for (const auto& [position, cell] : grid) {
    Slot* slot = cell.Get();
    if (!slot) continue;
    for (const Side side : SideExtension::OnlyStraightSides) {
      const Vec2i next = position + SideExtension::ToVector2Int(side);
      // The grid test also guarantees that `above` is not null further down.
      if (!grid.Get(next) || IsWall(position, side, slots, info) <= 0) continue;
      if (side == Side::Left) {
        CreateWall(*slot, IsWall(position, side, slots, info), true);
        // Must follow `CreateWall`: the falling sides are worked out from the layers it has just
        // set.
        UpdateWall(slot);
      } else if (side == Side::Top) {
        Slot* above = grid.Get(next);
        CreateWall(*above, IsWall(position, side, slots, info), false);
        UpdateWall(above);
      }
      // A right or bottom edge is the left edge of the right neighbour or the bottom edge of the one above this
      // cell's lower neighbour: it is built when that cell is visited.
    }
  }
}

void Wall::CreateWall(Slot& slot, int layers, bool vertical) {
  // One view serves both edges of a cell. When the other edge was built earlier its view is found
  // here and gains a second part, with no new entry in `_views`.
  WallView* view = GetWallAt(slot);
  if (!view) {
    view = Content().GetItem<WallView>(kViewItem);
    if (!view) return;
    if (Node* parent = slot.View.Get()) view->GetNode().SetParent(parent, Keep::LocalPlace);
    if (ContentSound* sound = view->Sound.Get()) sound->Inject(RunTimeData.Get());
    _views->push_back({&slot, view});
  }
  view->Slot = &slot;
  view->GetNode().SetPosition(slot.GetNode().Position());
  std::optional<WallView::SideDesc>& part = vertical ? view->Vertical : view->Horizontal;
  if (!part) part.emplace();
  // A player counts a wall's layers by its look: it has no more than it can show.
  const int mostShown = static_cast<int>(part->LayerStates.size()) - 1;
  // Four layer states allow three layers, so 5 is cut to 3. With one state or none there is no
  // look to count by, and the level's number stands.
  if (mostShown >= 1 && layers > mostShown) {
    EngineLog::Warning(fmt::format("The wall on the {} edge of ({}, {}) is given {} layers; it has the {} it can show",
                                   vertical ? "left" : "bottom", slot.X(), slot.Y(), layers, mostShown));
    layers = mostShown;
  }
  part->SetInstant(layers);
  // The lock looks among the active cells, whereas `Setup` walks the whole grid; if either cell is
  // not active the wall is still built but no swap side is locked.
  Lock(SlotManager().AllActive, slot.Position, vertical ? Side::Left : Side::Bottom);
}

// Compares ordered pairs of the listed cells. For (3, 4) and (2, 4), the wall is met when `cell`
// is (3, 4) and `other` lies to its left; the reverse pair looks at (1, 4) and finds nothing, so
// the pair costs one layer, not two.
void Wall::TryDestroyWalls(const Project::Slots& slots, bool ignoreLayers) {
  for (const Slot* cell : slots) {
    WallView* view = cell ? GetWallAt(*cell) : nullptr;
    if (!view) continue;
    const Vec2i left = cell->Position + kLeftStep;
    const Vec2i down = cell->Position + kDownStep;
    for (const Slot* other : slots) {
      if (!other || other == cell) continue;
      // The edge is asked about again for each pair, since an earlier pair may already have felled
      // it.
      if (other->Position == left && view->HasVertical()) {
        Log::Message(fmt::format("Destroy LEFT wall from ({}, {}) to ({}, {})", cell->X(), cell->Y(), left.x, left.y));
        DamagePart(*view, true, ignoreLayers);
      }
      if (other->Position == down && view->HasHorizontal()) {
        Log::Message(fmt::format("Destroy DOWN wall from ({}, {}) to ({}, {})", cell->X(), cell->Y(), down.x, down.y));
        DamagePart(*view, false, ignoreLayers);
      }
    }
  }
}

// A wall of 3 layers hit normally drops to 2 and returns at the layer test, leaving swaps and
// falls closed. With `ignoreLayers` the loop runs it down to 0 in the same call, and the rest
// opens the edge.
void Wall::DamagePart(WallView& view, bool isVertical, bool ignoreLayers) {
  std::optional<WallView::SideDesc>& part = isVertical ? view.Vertical : view.Horizontal;
  if (!part) return;
  view.DecreaseWall(isVertical);
  while (ignoreLayers && part->Layer >= 1) view.DecreaseWall(isVertical);
  if (part->Layer > 0) return;
  Slot* slot = view.Slot.Get();
  // Has to come after the layers drop, because it reads the walls afresh.
  UpdateWall(slot);
  part->Hit();
  if (slot) {
    if (const ember::RunTimeData* hub = ember::RunTimeData::SharedInstance(); hub && hub->SlotManager) {
      Unlock(hub->SlotManager->AllActive, slot->Position, isVertical ? Side::Left : Side::Bottom);
    }
  }
  if (ignoreLayers) part->SetInstant(0);
}

void Wall::UpdateWall(Slot* slot) {
  if (!slot) return;
  UpdateFallingSides(slot);
  // Diagonal neighbours count as well: a wall on the left edge of (3, 4) bears on the fall of (2,
  // 5) to its bottom right, and of (3, 5) to its bottom left.
  for (const Side side : SideExtension::AllSides) {
    if (Slot* neighbour = (*slot)[side]) UpdateFallingSides(neighbour);
  }
}

void Wall::UpdateFallingSides(Slot* slot) {
  if (!slot) return;
  // The list is rebuilt from nothing, so sides closed since the last call vanish. A gravity that
  // is none of the four straight sides leaves the cell with no way to fall.
  slot->FallingSides.clear();
  switch (GravityOf(*slot)) {
    case Side::Bottom:
      UpdateFallingBottom(*slot);
      break;
    case Side::Top:
      UpdateFallingTop(*slot);
      break;
    case Side::Left:
      UpdateFallingLeft(*slot);
      break;
    case Side::Right:
      UpdateFallingRight(*slot);
      break;
    default:
      break;
  }
}

void Wall::UpdateFallingBottom(Slot& slot) {
  if (!H(&slot)) slot.TryAddFallingSide(Side::Bottom);
  if (CanFallBottomLeft(slot)) slot.TryAddFallingSide(Side::BottomLeft);
  if (CanFallBottomRight(slot)) slot.TryAddFallingSide(Side::BottomRight);
}

void Wall::UpdateFallingTop(Slot& slot) {
  // The upper edge belongs to the cell above. If that cell is missing it has no wall, and the side
  // is still put to `TryAddFallingSide`.
  if (!H(slot[Side::Top])) slot.TryAddFallingSide(Side::Top);
  if (CanFallTopLeft(slot)) slot.TryAddFallingSide(Side::TopLeft);
  if (CanFallTopRight(slot)) slot.TryAddFallingSide(Side::TopRight);
}

void Wall::UpdateFallingLeft(Slot& slot) {
  if (!V(&slot)) slot.TryAddFallingSide(Side::Left);
  if (CanFallBottomLeft(slot)) slot.TryAddFallingSide(Side::BottomLeft);
  if (CanFallTopLeft(slot)) slot.TryAddFallingSide(Side::TopLeft);
}

void Wall::UpdateFallingRight(Slot& slot) {
  if (!V(slot[Side::Right])) slot.TryAddFallingSide(Side::Right);
  if (CanFallBottomRight(slot)) slot.TryAddFallingSide(Side::BottomRight);
  if (CanFallTopRight(slot)) slot.TryAddFallingSide(Side::TopRight);
}

bool Wall::CanFallBottomLeft(const Slot& slot) {
  // Down then left crosses this cell's bottom edge and the left edge of the cell below; left then
  // down crosses this cell's left edge and the bottom edge of the left neighbour. One wall alone
  // never closes the diagonal; it takes one on each way.
  return (!H(&slot) && !V(slot[Side::Bottom])) || (!V(&slot) && !H(slot[Side::Left]));
}

bool Wall::CanFallBottomRight(const Slot& slot) {
  // Not a plain mirror of the left test: the upright edge at the lower level belongs to the bottom
  // right cell, and both edges of the other way belong to the right neighbour.
  return (!H(&slot) && !V(slot[Side::BottomRight])) || (!V(slot[Side::Right]) && !H(slot[Side::Right]));
}

bool Wall::CanFallTopLeft(const Slot& slot) {
  const Slot* top = slot[Side::Top];
  const Slot* topLeft = slot[Side::TopLeft];
  // With a wall on this cell's left edge, any one of the three upper edges closes the diagonal,
  // even `H(topLeft)` alone, which leaves up then left open. Without that wall, both horizontal
  // edges above must be closed.
  if (V(&slot) && (V(top) || H(top) || H(topLeft))) return false;
  return !(H(top) && H(topLeft));
}

bool Wall::CanFallTopRight(const Slot& slot) {
  const Slot* topRight = slot[Side::TopRight];
  // The top right cell walled on its left and bottom edges is closed whatever else is open.
  if (V(topRight) && H(topRight)) return false;
  // With the way straight up closed, what remains is right then up, which needs both of its edges
  // open. If the way up is open, a wall on `V(topRight)` or `H(topRight)` alone does not close the
  // diagonal.
  if (H(slot[Side::Top])) return !H(topRight) && !V(slot[Side::Right]);
  return true;
}

}  // namespace ember
