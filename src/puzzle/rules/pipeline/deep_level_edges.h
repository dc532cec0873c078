/// The two edges of the window of a deep level, a level taller than the board, which follow the window as the goal
/// moves it.
#pragma once

#include "engine/core/ref.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/grid/area.h"

namespace ember {

class DeepLevelEdges final : public ALiveContent {
 public:
  /// Cells per second of real time.
  static constexpr float kEdgeSpeed = 9;

  void Initialize() override;
  /// Stops following and hides both edges.
  void OnLevelEnd();
  /// Moves `edge` to the row `target`, at once or by a frame's step; whether it is there.
  static bool MoveEdge(Transform& edge, float target, bool immediate);
  /// Stretches the edge's sliced pictures over `columns` cells from the board's left side.
  static void FitToWidth(Node& edge, int columns);

  Ref<Node> top;
  Ref<Node> bottom;
  /// Shades over all the rows beyond each edge, shown while there are rows of the level beyond it.
  Ref<Node> topVeil;
  Ref<Node> bottomVeil;

  void Describe(Fields& fields) override;

 private:
  void StartFollowing();
  Routine Follow();
  void ShowVeils(const Area& window);
  /// Shows the veil over `rows` rows from its edge, upwards for a `direction` of 1 and downwards for -1, or hides it
  /// when there are none.
  static void CoverRows(Node& veil, int rows, float direction);

  RoutineHandle _follow;
};

}  // namespace ember
