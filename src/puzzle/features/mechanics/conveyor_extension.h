/// A conveyor: the closed paths of a level along which chips and blocks are carried one cell forward, a set number
/// of steps at a time, after every move of the player or after every few moves. Its record is the level extension's
/// setting "PlatformPath", a way record (moving_way_collections.h); each cell of a path carries a `PathView` belt.
///
/// After a move, once the turn has settled, every path moves; the rule waits while any is busy, and then lets chips
/// fall and match as after any move. A way that leaves the board or the cells in play, or names a cell twice, is
/// logged and left out.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/level/level_extension.h"
#include "puzzle/features/mechanics/platform_path_view.h"

namespace ember {

class PathView;
struct MovingWay;

class ConveyorExtension final : public ALevelExtension {
 public:
  static constexpr std::string_view PlatformPathParameter = "PlatformPath";

  /// How fast the belts' marks run, in cells a second.
  float offsetSpeed = 0.8f;

  void Setup(LevelExtensionInfo& info) override;

  /// After each move: every path takes its turn to move.
  void OnBeforeWaitingNextMoveHandler();
  void MoveCompleteHandler(PlatformPathView& path);

  /// The paths, in the order of their ways.
  const std::vector<std::unique_ptr<PlatformPathView>>& Paths() const { return _paths; }
  /// The level rule's list of busy contents.
  std::vector<Ref<ALiveContent>>& ContentActivity() const;

  static MoveDirections GetMoveDirection(Vec2i position, Vec2i other);
  static bool SlotIsNear(Vec2i position, Vec2i other);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void OnUpdate() override;
  void Stop();

  std::vector<std::unique_ptr<PlatformPathView>> _paths;
  std::vector<PlatformPathView*> _currentlyMoving;
  std::vector<Ref<PathView>> _belts;
  float _offsetLimit = -10;
  float _offset = 0;
};

}  // namespace ember
