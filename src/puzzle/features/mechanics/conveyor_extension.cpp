/*
 * Runs the conveyor paths of a level and holds the level rule back while they move. Setup creates
 * a path view for each way and collects the belts under it. Before each wait for the player's
 * move, this extension enters the rule's busy list and starts all paths; each reports back to
 * MoveCompleteHandler, and the last one takes the extension off the list. The scrolling of the
 * belts is separate and goes on every update.
 */
#include "puzzle/features/mechanics/conveyor_extension.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/mechanics/moving_way_collections.h"
#include "puzzle/features/mechanics/path_view.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {

// Cells count as near when they share a row or column and lie at most one apart, which includes a
// cell and itself. Diagonal neighbours are not near.
bool ConveyorExtension::SlotIsNear(Vec2i position, Vec2i other) {
  if (position.x == other.x) return std::abs(position.y - other.y) < 2;
  if (position.y == other.y) return std::abs(position.x - other.x) < 2;
  return false;
}

// Only the direction is judged, not the distance: (1, 2) to (5, 2) is Right. A step that changes
// both coordinates, such as (3, 2) to (4, 3), is a Teleport, and so is a step to the same cell.
MoveDirections ConveyorExtension::GetMoveDirection(Vec2i position, Vec2i other) {
  if (position.x == other.x && position.y < other.y) return MoveDirections::Up;
  if (position.x == other.x && other.y < position.y) return MoveDirections::Down;
  if (position.y != other.y) return MoveDirections::Teleport;
  if (other.x < position.x) return MoveDirections::Left;
  if (position.x < other.x) return MoveDirections::Right;
  return MoveDirections::Teleport;
}

void ConveyorExtension::Setup(LevelExtensionInfo& info) {
  const std::optional<MovingWayCollections> record = info.GetWayCollections(PlatformPathParameter);
  if (!record) return;
  ForEachWayInPlay(
      *record, SlotManager(), "Conveyor", true,
      [this](const MovingWay& way, int number, const std::vector<Slot*>& cells) {
        if (way.MoveDistance < 0 || way.MovesToSkip < 0) {
          EngineLog::Warning(fmt::format("Conveyor way {} moves {} cells after {} skips; it is taken as at least 0",
                                         number, way.MoveDistance, way.MovesToSkip));
        }
        // Each path lives on the heap, so its address stays valid in `_currentlyMoving` while
        // `_paths` grows.
        auto& path = *_paths.emplace_back(std::make_unique<PlatformPathView>());
        path.Init(*this, way, cells);
        path.MoveComplete.Add(this, &ConveyorExtension::MoveCompleteHandler);
        PlatformPathView::SetLinePath(path.AllPath());
        for (Slot* cell : cells) {
          const auto belt = std::ranges::find_if(
              cell->Modifiers, [](const Ref<ASlotModifier>& modifier) { return modifier.As<PathView>() != nullptr; });
          // The cell remains part of the path; it merely adds no belt to scroll.
          if (belt == cell->Modifiers.end()) {
            EngineLog::Warning(
                fmt::format("Conveyor way {} runs over ({}, {}), which has no belt", number, cell->X(), cell->Y()));
            continue;
          }
          _belts.emplace_back(belt->As<PathView>());
        }
      });
  if (!_paths.empty()) Project::OnBeforeWaitingNextMove->Add(this, &ConveyorExtension::OnBeforeWaitingNextMoveHandler);
}

std::vector<Ref<ALiveContent>>& ConveyorExtension::ContentActivity() const {
  return Current()->Rule().BeforePlayerMoveContentActivity;
}

void ConveyorExtension::OnBeforeWaitingNextMoveHandler() {
  if (_paths.empty() || !Current()) return;
  std::vector<Ref<ALiveContent>>& activity = ContentActivity();
  // The extension is entered once at most, even if it is still listed from before.
  if (std::ranges::find(activity, this) == activity.end()) activity.emplace_back(*this);
  // Every path counts as moving before the first starts: a path that skips is done at once.
  for (const std::unique_ptr<PlatformPathView>& path : _paths) _currentlyMoving.push_back(path.get());
  for (const std::unique_ptr<PlatformPathView>& path : _paths) path->StartMovement();
}

void ConveyorExtension::MoveCompleteHandler(PlatformPathView& path) {
  std::erase(_currentlyMoving, &path);
  // The rule is released only when the last path has finished. Without a current session there is
  // no list to clear.
  if (!_currentlyMoving.empty() || !Current()) return;
  std::erase_if(ContentActivity(), [this](const Ref<ALiveContent>& busy) { return busy == this; });
}

void ConveyorExtension::OnUpdate() {
  _offset -= GameTime::Delta() * offsetSpeed;
  for (const Ref<PathView>& belt : _belts) {
    if (PathView* view = belt.Get()) view->Scroll(_offset);
  }
  // The offset returns to 0 once it passes the limit, so it does not grow without end. At the
  // default speed of 0.8, going from 0 to -10 takes 12.5 seconds.
  if (_offset < _offsetLimit) _offset = 0;
}

// The subscription goes first, so no new movement can start on paths that are about to be
// destroyed.
void ConveyorExtension::Stop() {
  Project::OnBeforeWaitingNextMove->Remove(this, &ConveyorExtension::OnBeforeWaitingNextMoveHandler);
  for (const std::unique_ptr<PlatformPathView>& path : _paths) path->Stop();
  // When stopped in mid-move, the extension must leave the busy list itself, or the rule would
  // keep waiting for it.
  if (Current() && !_currentlyMoving.empty()) {
    std::erase_if(ContentActivity(), [this](const Ref<ALiveContent>& busy) { return busy == this; });
  }
  // These are plain pointers into `_paths`, so they are dropped before their owners.
  _currentlyMoving.clear();
  _paths.clear();
  _belts.clear();
  _offset = 0;
}

void ConveyorExtension::OnKill() {
  Stop();
  ALevelExtension::OnKill();
}

void ConveyorExtension::Describe(Fields& fields) {
  ALevelExtension::Describe(fields);
  fields("offsetSpeed", offsetSpeed);
}

}  // namespace ember
