/// The in-level dialogue: a level-wide feature that plays the script of steps stored in its record (see
/// actions/action_info.h). Once the level has been made it shows itself, runs the steps strictly one after another,
/// hides and kills itself. While a step runs it restricts what the player may touch through the class-wide flags
/// below and the cells of `Slot::interactive`.
///
/// Whatever way it ends, killed in mid-step or unloaded with its scene, it takes every restriction back, so that a
/// later level accepts touches again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/routines/routine.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class ActionInfo;
class Canvas;
class ContentAnimator;
class DialogueLayer;
class UiImage;
struct LevelParameter;

class Dialogue final : public ALevelExtension, public IAnimated {
 public:
  using Actions = std::vector<std::unique_ptr<ActionInfo>>;

  /// The name of the record's setting that holds the script.
  static constexpr std::string_view kActionsParameter = "actions";

  /// A step shows its bubble and holds the interface; touches over the interface still reach the board.
  static inline RunLocal<bool> InteractiveGUI{false};
  /// A step keeps the boosters and the pause menu closed; so does the pause between one line and the next.
  static inline RunLocal<bool> IsBlockingBoosters{false};
  /// A step teaches falling, and nothing may interrupt it.
  static inline RunLocal<bool> IsFallingTutorial{false};

  Dialogue();
  ~Dialogue() override;

  /// The record's "actions" setting, added empty when it has none.
  static LevelParameter& GetActionParameter(LevelExtensionInfo& info);
  /// The steps of the record's script, in order; what does not read is left out.
  static Actions GetActionList(LevelExtensionInfo& info);
  /// Every flag and cell limit of a dialogue back to none.
  static void ResetRestrictions();

  void Setup(LevelExtensionInfo& info) override;
  void Show();
  std::vector<std::string> GetAnimationNames() const override { return {"Show", "Hide"}; }

  /// Null once the script has been played through.
  Actions* GetActions() { return _actionsHeld ? &actions : nullptr; }
  bool IsPlaying() const { return _playing; }
  /// Whether a talk step comes later in the script than `step`, before any step that waits for the player's move.
  bool HasLineAfter(const ActionInfo& step) const;

  Ref<ContentAnimator> animator;
  /// Where the bubble, a lifted booster button and lifted counters are drawn, above the dim overlay.
  Ref<Canvas> canvas;
  Ref<Canvas> canvasBlack;
  /// The dim overlay, faded in and out by the talk steps.
  Ref<UiImage> black;
  int canvasPlaneDistance = 7;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  Routine Showing();
  void BindSceneLayer();

  Actions actions;
  bool _actionsHeld = false;
  bool _playing = false;
};

}  // namespace ember
