/// Reads the touch screen, or the mouse, and feeds the level's rule once a frame while the player may act.
///
/// In the regular mode the rule gets the raw press and tells taps from swaps itself; in the click mode, while a
/// booster waits for a cell, a click on a cell is reported. Replays feed their clicks and taps through the same events.
/// Input begins 0.2 s after the session plays and the game runs, and again 0.2 s after each pause.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine.h"
#include "engine/scene/behaviour.h"

namespace ember {

class LevelRule;
class OrthoCamera;
class SessionAssistant;
class Slot;

enum class ControlMode { Regular = 0, Click = 1, Autopilot = 2 };

class ControlAssistant final : public Behaviour {
 public:
  /// How long input must be possible before it is read.
  static constexpr float kSettleTime = 0.2f;

  void ChangeMode(ControlMode mode) { currentMode = mode; }
  ControlMode GetMode() const { return currentMode; }

  bool IsOverUI() const;
  /// The game runs, and a session plays.
  bool IsControl() const;
  /// The input loop of a session.
  Routine ControlRoutine(Ref<LevelRule> rule);
  /// A frame of the click mode.
  void ClickControl();
  /// The cell under the press, or null.
  Slot* GetSlotFromTouch() const;

  /// For replays.
  void SimulateClick(Vec2i position);
  static void SimulateTap();
  void GloveUse();

  /// A tap in the click mode, and a replayed one.
  static inline RunLocal<Event<>> OnTap;
  Event<Slot&> OnClick;
  Event<> OnGloveUse;

  Ref<OrthoCamera> controlCamera;
  Ref<ember::SessionAssistant> SessionAssistant;
  ControlMode currentMode = ControlMode::Regular;

  // The press, read from the first finger.
  bool isBegan() const;
  bool isFinished() const;
  bool isPress() const;
  Vec2 getPoint() const;

  void Describe(Fields& fields) override;

 private:
  /// Once the scene has been read: an empty `SessionAssistant` takes the scene's one.
  void OnBuilt() override;
  /// Until input has been possible for `kSettleTime` without a break.
  Routine WaitForControl();
  Slot* SlotAt(Vec2 point) const;
};

}  // namespace ember
