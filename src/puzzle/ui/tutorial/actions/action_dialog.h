/// A talk step: a line in the speech bubble, the board dimmed behind it with the touchable cells, chosen counters and
/// perhaps one booster button lifted above the dimming, and a wait for the player's answer: a tap on the bubble, a
/// move, a press on the lifted booster, or a booster used on the board. When the answer has come it puts back
/// whatever it moved.
#pragma once

#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "persistence/booster_type.h"
#include "puzzle/ui/tutorial/actions/action_info.h"

namespace ember {

class Canvas;
class Slot;
class SortingGroup;
class SpeechBubbleMatch3;
class UiButton;

class ActionDialog final : public ActionInfo {
 public:
  static constexpr std::string_view kClassName = "ActionDialog";
  static constexpr float kDimAlpha = 0.7f;
  static constexpr float kDimSeconds = 0.3f;
  static constexpr int kOverlayOrder = 255;
  static constexpr int kOverlayOrderOverHighlight = 997;
  /// The character beside the board and its panel, lifted above the overlay while the character speaks; the
  /// character's own order when it has none to give back.
  static constexpr int kCharacterOrder = 350;
  static constexpr int kCharacterUiOrder = 340;
  static constexpr int kCharacterRestingOrder = 10;

  /// Whether the step before faded the dimming out when it ended.
  static inline RunLocal<bool> _lastDisabledBlack{true};

  ActionDialog() : ActionInfo(kClassName) {}

  std::string textToken = "Some text";
  bool is_focused = true;
  bool wait_swap = false;
  bool wait_booster_action = false;
  bool targets_show = false;
  bool moves_show = false;
  bool character_ui_show = false;
  bool any_action = false;
  bool disactive_black_per_hide = true;
  int align = 0;
  float deltaY = 0;
  BoosterType typeBoosterUse = BoosterType::Unknown;
  int boosterClickSteps = 1;

  void Serialize(pugi::xml_node& element) const override;
  void Deserialize(const pugi::xml_node& element) override;
  Routine Logic() override;
  /// A dialogue cut off while this step is up: puts back at once whatever the step has moved or hidden.
  void OnDialogueComplete() override;

  void ClickBooster();
  void SlotClick(Slot* cell);
  void GloveCompleted();
  void BlockBoosterButtons(bool state);
  void UpperLayerAllInteractiveSlots();
  void DefaultLayerAllInteractiveSlots();

 private:
  SpeechBubbleMatch3* PrepareBubble();
  bool OpenStep();
  void LiftBooster();
  /// Finds the level's character and its panel, and lifts them above the overlay while this step speaks.
  void LiftCharacter();
  void LiftCounters();
  Routine WaitForAnswer(Ref<SpeechBubbleMatch3> bubble);
  /// Whether a booster is armed, waits for its target or goes off: only then can a use on the board still come.
  bool IsBoosterInPlay() const;
  /// Whether the step keeps the whole booster bar shut: it neither lifts a booster nor waits for one's use.
  bool ShutsTheBoosterBar() const;
  /// Cancels a booster of the bar that still waits for its target, as the player's cancel would.
  void LetGoOfWaitingBooster();
  Routine CloseStep(Ref<SpeechBubbleMatch3> bubble);
  void FadeOverlay(float alpha);
  void SetConfirmImage(bool enabled);
  void ReturnBooster();
  void ReturnCharacter();
  void ReturnCounters();
  void StopListening();
  void StopListeningToBooster(UiButton& button);

  /// Between the opening and the end of the closing: what the step has moved is not back yet.
  bool _isOpen = false;
  Ref<SpeechBubbleMatch3> _bubble;
  bool booster_was_action = false;
  Ref<UiButton> _currentBooster;
  Ref<Node> _lastBoosterParent;
  int _boosterIndex = -1;
  std::vector<Ref<Slot>> interactiveUpperSlots;
  /// The character beside the board (its figure draws as one group) and the canvas of its panel, with their orders
  /// from before the step.
  Ref<SortingGroup> _characterRenderer;
  Ref<Node> _character;
  Ref<Canvas> _characterCanvas;
  int _characterOrder = kCharacterRestingOrder;
  int _characterCanvasOrder = 0;
  Ref<Node> _targets;
  Ref<Node> _moves;
  Ref<Node> targetsParent;
  Ref<Node> movesParent;
  int _targetsIndex = 0;
  int _movesIndex = 0;
  Object _listening;
};

}  // namespace ember
