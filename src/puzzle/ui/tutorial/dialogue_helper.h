/// The pointing finger of a dialogue: it presses on the first of its cells and glides along the others, over and
/// over, until it is hidden, by the next move when `autohide` is set. `EngagedSlotsChanged` tells how many cells it
/// shows, so that a tap on a bomb does not select while the finger teaches a swap.
#pragma once

#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine.h"
#include "engine/routines/waits.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class SpriteRenderer;

class DialogueHelper final : public ALiveContent {
 public:
  enum class LoopingMode { Loop = 0, PingPong = 1, Circle = 2 };

  /// The number of cells that the finger shows, whenever it is set or cleared.
  static inline RunLocal<Event<int>> EngagedSlotsChanged;

  std::vector<Vec2i> slots;
  bool autohide = true;
  float delay = 0;
  LoopingMode loopingMode = LoopingMode::Loop;
  float zPosition = 0;
  float _fingerDefaultScaleValue = 1;
  float _fingerTappedScaleValue = 0.9f;
  /// Seconds for each leg of the path.
  float _animTime = 0.9f;
  /// Where the fingertip is from a cell's centre.
  float _xOffset = 0.9f;
  float _yOffset = 0.9f;
  Ref<SpriteRenderer> renderer;

  void Initialize() override;
  /// Does its work at once. It takes the finger over from a path shown before.
  Routine Show(std::vector<Vec2i> path);
  Routine Hide();

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  Routine WaitView();
  Routine Autohide();
  Routine Animation();
  /// Where the finger stands to point at a cell; the cell's own place when the board has no such cell.
  Vec3 PointOf(Vec2i cell) const;
  bool IsOnBoard(Vec2i cell) const;
  void SetAlpha(float alpha);
  void BuildSequence(Vec3 start);
  /// Ends the routines and the animation of the path shown last.
  void StopShowing();

  TweenSequence _helpMoveFingerSequence;
  /// The routines that show the present path.
  std::vector<RoutineHandle> _showing;
};

}  // namespace ember
