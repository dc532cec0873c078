/*
 * Runs one tutorial line from opening to clean-up. Logic prepares the bubble, OpenStep lifts nodes
 * and subscribes to input, WaitForAnswer polls one condition chosen by the step's flags, and
 * CloseStep puts things back. The Lift methods record parents, sibling indexes or sorting orders
 * that the matching Return methods write back, so they have to run in pairs. Event handlers answer
 * the wait by setting booster_was_action or clearing _currentBooster. The shared
 * _lastDisabledBlack carries over to the next step and decides whether the dimming has to fade in.
 * OnDialogueComplete does the clean-up at once, without fades, when the dialogue ends while the
 * step is open.
 */
#include "puzzle/ui/tutorial/actions/action_dialog.h"

#include "ecs/contexts.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/drawable.h"
#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/layout/layout_controller.h"
#include "engine/widgets/ui_image.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/render/slot_renderer.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/move_counter_ui.h"
#include "puzzle/ui/hud/target_panel.h"
#include "puzzle/ui/tutorial/actions/script_values.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/dialogue_layer.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"

namespace ember {
namespace {

/// Where the goal counters stand in the display: the panel that holds them.
Node* GoalPanelOf(ember::Info& info) {
  TargetPanel* panel = info.TargetPanel.Get();
  return panel ? panel->GetNode().Parent() : nullptr;
}

}  // namespace

void ActionDialog::Serialize(pugi::xml_node& element) const {
  using script_values::Write;
  Write(element, "text_token", textToken);
  Write(element, "focused", is_focused);
  Write(element, "wait_swap", wait_swap);
  Write(element, "wait_booster_action", wait_booster_action);
  Write(element, "targets_show", targets_show);
  Write(element, "moves_show", moves_show);
  Write(element, "character_ui_show", character_ui_show);
  Write(element, "any_action", any_action);
  Write(element, "disactive_black_per_hide", disactive_black_per_hide);
  Write(element, "align", align);
  Write(element, "deltaY", deltaY);
  // The booster is stored as the integer value of BoosterType, so renumbering that enum would
  // change what existing scripts mean.
  Write(element, "indexBoosterUse", static_cast<int>(typeBoosterUse));
  Write(element, "boosterClickSteps", boosterClickSteps);
}

void ActionDialog::Deserialize(const pugi::xml_node& element) {
  using script_values::Read;
  Read(element, "text_token", textToken);
  Read(element, "focused", is_focused);
  Read(element, "wait_swap", wait_swap);
  Read(element, "wait_booster_action", wait_booster_action);
  Read(element, "targets_show", targets_show);
  Read(element, "moves_show", moves_show);
  Read(element, "character_ui_show", character_ui_show);
  Read(element, "any_action", any_action);
  Read(element, "disactive_black_per_hide", disactive_black_per_hide);
  Read(element, "align", align);
  Read(element, "deltaY", deltaY);
  // The enum passes through an int that starts from the current value, because the script holds a
  // number.
  int booster = static_cast<int>(typeBoosterUse);
  Read(element, "indexBoosterUse", booster);
  typeBoosterUse = static_cast<BoosterType>(booster);
  Read(element, "boosterClickSteps", boosterClickSteps);
}

// Returns the main layer's bubble, or null when there is no layer or no bubble. Without a bubble
// or a dialogue the canvases and texts are left as they are.
SpeechBubbleMatch3* ActionDialog::PrepareBubble() {
  DialogueLayer* layer = DialogueLayer::Main();
  SpeechBubbleMatch3* bubble = layer ? layer->bubble.Get() : nullptr;
  Dialogue* owner = root.Get();
  if (!bubble || !owner) return bubble;
  if (Canvas* board = owner->canvas.Get()) board->GetNode().SetActive(true);
  if (Canvas* overlay = owner->canvasBlack.Get()) {
    overlay->GetNode().SetActive(true);
    // With at least one highlighted cell the overlay sorts at 997, otherwise at 255.
    overlay->sortingOrder = SlotRenderer::HighLightedSlots->empty() ? kOverlayOrder : kOverlayOrderOverHighlight;
  }
  LocalizationWrapper* texts = nullptr;
  // The level's own texts come first; the shared ones serve when the run-time data, its Info or
  // its Localization is missing.
  if (owner->RunTimeData && owner->RunTimeData->Info) texts = owner->Info().Localization.Get();
  if (!texts) texts = Contexts::sharedInstance().Localization().Get();
  bubble->SetLocalization(texts);
  return bubble;
}

void ActionDialog::FadeOverlay(float alpha) {
  UiImage* overlay = root ? root->black.Get() : nullptr;
  if (overlay) Tweens::Fade(*overlay, alpha, kDimSeconds);
}

// The shared flag is set even without run-time data. The single-button exception is dropped before
// the whole bar changes, so a step that wants one booster free has to name it after this call, as
// OpenStep does.
void ActionDialog::BlockBoosterButtons(bool state) {
  *Dialogue::IsBlockingBoosters = state;
  if (!root || !root->RunTimeData || !root->RunTimeData->TutorialManager) return;
  ember::TutorialManager& tutorial = root->TutorialManager();
  tutorial.KeepOnlyBoosterFree(nullptr);
  tutorial.BlockBoosterButtons(state);
}

// Returns false when the step is to be skipped; Logic then ends without waiting for an answer.
bool ActionDialog::OpenStep() {
  Dialogue& owner = *root;
  *Slot::LockSlotManipulations = true;
  if (typeBoosterUse != BoosterType::Unknown || wait_booster_action) {
    // A booster step is skipped when its unlock is not due on the level in play, but only if the
    // step before faded the dimming out. After a step that left the dimming up it still runs.
    const bool due = owner.RunTimeData && owner.RunTimeData->TutorialManager &&
                     owner.TutorialManager().IsUnlockBoosterOnCurrentLvl(LevelAssistant::NumberInPlay());
    if (!due && *_lastDisabledBlack) {
      if (UiImage* overlay = owner.black.Get()) overlay->color = Rgba{0, 0, 0, 0};
      return false;
    }
  }
  if (UiImage* overlay = owner.black.Get()) {
    overlay->GetNode().SetActive(is_focused);
    // The overlay fades in from clear only if the step before faded it out. If that step had
    // disactive_black_per_hide off, the overlay keeps its present colour, so two lines in a row
    // share one unbroken dimming.
    if (is_focused && *_lastDisabledBlack) {
      overlay->color = Rgba{0, 0, 0, 0};
      FadeOverlay(kDimAlpha);
    }
  }
  *_lastDisabledBlack = disactive_black_per_hide;
  // Set before anything is lifted: OnDialogueComplete returns early while this is false, and a
  // dialogue cut off then would leave the lifted nodes where they are.
  _isOpen = true;

  if (wait_booster_action && owner.RunTimeData && owner.RunTimeData->ControlAssistant) {
    // Below two click steps, a click on a cell counts as the use; from two on, a finished glove
    // use does. The default of 1 therefore listens to OnClick, and 2 listens to OnGloveUse.
    if (boosterClickSteps < 2) {
      owner.ControlAssistant().OnClick.Add(&_listening, [this](Slot& cell) { SlotClick(&cell); });
    } else {
      owner.ControlAssistant().OnGloveUse.Add(&_listening, [this] { GloveCompleted(); });
    }
    // Cleared at each opening, or a use left over from an earlier run of this step would answer
    // the wait at once.
    booster_was_action = false;
  }
  if (typeBoosterUse != BoosterType::Unknown) LiftBooster();
  LiftCharacter();
  LiftCounters();
  *Dialogue::InteractiveGUI = true;
  BlockBoosterButtons(typeBoosterUse == BoosterType::Unknown);
  // The booster that the step lifts is the only one of the bar that it leaves free, until the step ends.
  if (typeBoosterUse != BoosterType::Unknown && owner.RunTimeData && owner.RunTimeData->TutorialManager) {
    owner.TutorialManager().KeepOnlyBoosterFree(_currentBooster.Get());
  }
  if (is_focused) {
    UpperLayerAllInteractiveSlots();
    FadeRiddles();
  }
  return true;
}

void ActionDialog::LiftBooster() {
  Dialogue& owner = *root;
  if (!owner.RunTimeData || !owner.RunTimeData->TutorialManager) return;
  ember::TutorialManager& tutorial = owner.TutorialManager();
  // The index is taken while the button is still in the bar. The placeholder then fills that
  // position, and ReturnBooster puts the button back at it.
  _boosterIndex = tutorial.GetIndexBoosterButton(typeBoosterUse);
  UiButton* button = tutorial.GetBoosterBtn(typeBoosterUse);
  // With no button found, _currentBooster stays unset and the wait for its press ends at the first
  // check.
  if (!button) return;
  _currentBooster = *button;
  _lastBoosterParent = button->GetNode().Parent();
  // At a level's start the bar may not have been laid out yet; the button is lifted from where the player sees it.
  if (Node* bar = _lastBoosterParent.Get()) RebuildLayout(*bar);
  // A bar button answers only the taps that it accepts; a plain button answers every tap.
  if (BoosterButton* booster = button->GetNode().Get<BoosterButton>()) {
    booster->ClickedButton.Add(&_listening, [this] { ClickBooster(); });
  } else {
    button->clicked.Add(&_listening, [this] { ClickBooster(); });
  }
  if (Canvas* board = owner.canvas.Get()) button->GetNode().SetParent(&board->GetNode());
  if (Node* placeholder = tutorial.FakeBooster.Get()) {
    placeholder->SetActive(true);
    placeholder->SetSiblingIndex(_boosterIndex);
  }
}

void ActionDialog::LiftCharacter() {
  Dialogue& owner = *root;
  // Everything is reset first, so that a level without the panel or the character does not restore
  // values from an earlier run.
  _characterRenderer = nullptr;
  _character = nullptr;
  _characterCanvas = nullptr;
  _characterOrder = kCharacterRestingOrder;
  _characterCanvasOrder = 0;
  const CumulitiveBusterDecorations* panel =
      owner.RunTimeData && owner.RunTimeData->Info ? owner.Info().CumulitiveUI.Get() : nullptr;
  if (!panel) return;
  if (CumulativeBoosterCharacterController* character = panel->CharacterController.Get()) {
    _character = &character->GetNode();
    _characterRenderer = character->GetNode().Get<SortingGroup>();
  }
  if (Node* ui = panel->CharacterUI.Get()) _characterCanvas = ui->Get<Canvas>();
  if (Canvas* canvas = _characterCanvas.Get()) _characterCanvasOrder = canvas->sortingOrder;
  SortingGroup* renderer = _characterRenderer.Get();
  // An empty text means that nobody speaks, so the orders stay as they are. ReturnCharacter tests
  // for the same empty text, and the two checks have to stay alike.
  if (!renderer || textToken.empty()) return;
  _characterOrder = renderer->sortingOrder;
  // The panel goes to 340 and the character to 350: above an overlay at 255, but below one at 997.
  if (Canvas* canvas = _characterCanvas.Get(); canvas && character_ui_show) canvas->sortingOrder = kCharacterUiOrder;
  renderer->sortingOrder = kCharacterOrder;
}

void ActionDialog::ReturnCharacter() {
  if (!_characterRenderer || textToken.empty()) return;
  // The canvas order was recorded whether or not character_ui_show raised the panel, so for a
  // panel that was not raised this writes the same value again.
  if (Canvas* canvas = _characterCanvas.Get()) canvas->sortingOrder = _characterCanvasOrder;
  if (SortingGroup* renderer = _characterRenderer.Get()) renderer->sortingOrder = _characterOrder;
}

void ActionDialog::LiftCounters() {
  Dialogue& owner = *root;
  Canvas* board = owner.canvas.Get();
  if (!owner.RunTimeData || !owner.RunTimeData->Info || !board) return;
  ember::Info& info = owner.Info();
  _targets = GoalPanelOf(info);
  _moves = info.MoveCounterUI ? &info.MoveCounterUI->GetNode() : nullptr;
  // Both positions are recorded before either node moves. If the two share a parent, with the
  // goals at index 1 and the moves at index 2, lifting the goals first would make the moves read
  // index 1.
  if (_targets) {
    targetsParent = _targets->Parent();
    _targetsIndex = _targets->SiblingIndex();
  }
  if (_moves) {
    movesParent = _moves->Parent();
    _movesIndex = _moves->SiblingIndex();
  }
  if (targets_show && _targets) _targets->SetParent(&board->GetNode());
  if (moves_show && _moves) _moves->SetParent(&board->GetNode());
}

void ActionDialog::UpperLayerAllInteractiveSlots() {
  const std::optional<std::vector<Vec2i>>& cells = *Slot::interactive;
  // An absent list and an empty one both lift nothing.
  if (!cells || !root || !root->RunTimeData) return;
  for (const Vec2i& cell : *cells) {
    if (Slot* slot = root->SlotManager().All.Get(cell)) {
      slot->SetUpperLayer();
      // The slots themselves are remembered, so putting them back does not depend on
      // Slot::interactive still holding the same cells.
      interactiveUpperSlots.emplace_back(slot);
    }
  }
}

void ActionDialog::DefaultLayerAllInteractiveSlots() {
  for (const Ref<Slot>& ref : interactiveUpperSlots) {
    if (Slot* slot = ref.Get()) slot->SetDefaultLayer();
  }
  interactiveUpperSlots.clear();
}

Routine ActionDialog::Logic() {
  const Ref<Dialogue> owner = root;
  if (!owner) co_return;
  Ref<SpeechBubbleMatch3> bubble = PrepareBubble();
  // Kept in a member so that OnDialogueComplete, which runs outside this routine, can still reach
  // the bubble.
  _bubble = bubble;
  if (!OpenStep()) co_return;
  if (bubble) {
    bubble->setYDelta(deltaY);
    bubble->SetAlign(align);
    // The bubble points at the level's character when one stands beside the board.
    bubble->Say(textToken, _characterRenderer ? _character.Get() : nullptr);
    // The show runs only for a bubble that is not active yet; one that is already up just takes
    // the new text.
    if (!bubble->GetNode().IsActiveSelf()) {
      // A routine runs only on an active node; the show itself begins by activating it.
      bubble->GetNode().SetActive(true);
      co_await bubble->StartRoutine(bubble->Show());
    }
  }
  co_await WaitForAnswer(bubble);
  co_await CloseStep(bubble);
}

Routine ActionDialog::WaitForAnswer(Ref<SpeechBubbleMatch3> bubble) {
  // The bar is free before a dialogue's first line (the lines shut it from one to the next). A booster armed there
  // waits, during a step that shuts the bar, for a target among the few cells that the step opens (or none): it would
  // hold the board away from the move that the step asks for, and a shot into those cells could leave a board without
  // that move, so that the step waited for good. The step lets such a booster go.
  const bool letsGo = ShutsTheBoosterBar();
  // Wraps a condition so that the booster is let go at each check, before the answer is tested;
  // one armed in the middle of the wait is cancelled too. The conditions may capture bubble by
  // reference because the parameter lives in the coroutine's frame until the routine ends.
  const auto answered = [this, letsGo](auto&& isAnswered) {
    return [this, letsGo, isAnswered] {
      if (letsGo) LetGoOfWaitingBooster();
      return isAnswered();
    };
  };
  // The order of the branches is the precedence of the flags: any_action, a booster to press, a
  // booster's use, a move, and last a tap. With any_action and wait_swap both set, a tap is
  // enough.
  if (any_action) {
    MatchThreeSwapRule::SetClickTime();
    // An empty bubble reference counts as an answer, since nothing could set its flags any more
    // and the wait would not end.
    co_await WaitUntil(answered([&bubble] { return !bubble || bubble->swapped || bubble->clicked; }));
  } else if (typeBoosterUse != BoosterType::Unknown) {
    // The press arrives through ClickBooster, and ReturnBooster then clears this reference.
    co_await WaitUntil([this] { return !_currentBooster; });
  } else if (wait_booster_action) {
    // Only an armed booster turns a touch on the board into the awaited use, and this step keeps the bar shut. A
    // booster that went off, or was let go, before the step began to listen leaves nothing that could answer it.
    co_await WaitUntil([this] { return booster_was_action || !IsBoosterInPlay(); });
    // Shows the confirm image again, which ClickBooster hides in a step that waits for the
    // button's press.
    SetConfirmImage(true);
  } else if (wait_swap) {
    co_await WaitUntil(answered([&bubble] { return !bubble || bubble->swapped; }));
  } else {
    co_await WaitUntil(answered([&bubble] { return !bubble || bubble->clicked; }));
  }
}

// A step with wait_booster_action also shuts the buttons in OpenStep, yet gives false here,
// because the booster that it waits for must not be cancelled.
bool ActionDialog::ShutsTheBoosterBar() const { return typeBoosterUse == BoosterType::Unknown && !wait_booster_action; }

void ActionDialog::LetGoOfWaitingBooster() {
  const Dialogue* owner = root.Get();
  RunTimeData* hub = owner ? owner->RunTimeData.Get() : nullptr;
  if (ember::BoosterAssistant* runner = hub ? hub->BoosterAssistant.Get() : nullptr) runner->CancelWhileWaiting();
}

bool ActionDialog::IsBoosterInPlay() const {
  const Dialogue* owner = root.Get();
  const RunTimeData* hub = owner ? owner->RunTimeData.Get() : nullptr;
  // Without run-time data the answer is no, which ends the wait for a booster's use instead of
  // holding the dialogue.
  if (!hub) return false;
  const SessionInfo* session = hub->Current();
  if (session && session->WannaApplyBooster) return true;
  const ember::BoosterAssistant* runner = hub->BoosterAssistant.Get();
  return runner && runner->CurrentLogic();
}

Routine ActionDialog::CloseStep(Ref<SpeechBubbleMatch3> bubble) {
  *Dialogue::InteractiveGUI = false;
  ReturnCharacter();
  if (bubble) {
    // The tap target goes off before the hiding starts, so the bubble takes no more taps while it
    // disappears.
    if (UiButton* button = bubble->clickHandler.Get()) button->GetNode().SetActive(false);
    co_await bubble->StartRoutine(bubble->Hide());
  }
  const Ref<Dialogue> owner = root;
  if (disactive_black_per_hide && is_focused && owner) {
    if (Ref<UiImage> overlay = owner->black; overlay) {
      // The end of the fade deactivates the overlay, and the wait below watches for exactly that.
      // With disactive_black_per_hide off, the overlay stays up for the next step.
      Tweens::Fade(*overlay, 0, kDimSeconds).WhenDone(&_listening, [overlay] {
        if (overlay) overlay->GetNode().SetActive(false);
      });
      co_await WaitWhile([&overlay] { return overlay && overlay->GetNode().IsActiveSelf(); });
    }
  }
  // Between two lines the board waits while highlights and fingers change: a booster armed there could change the
  // board before the next line opens, and take away the move that it asks for. The bar opens when the lesson ends.
  BlockBoosterButtons(owner && owner->HasLineAfter(*this));
  // Counters and cells go back only after any fade has ended; earlier, they would drop behind a
  // dimming that is still visible.
  ReturnCounters();
  DefaultLayerAllInteractiveSlots();
  UnfadeRiddles();
  *Slot::LockSlotManipulations = false;
  StopListening();
  // Cleared last, because the dialogue can be cut off at the waits above, and OnDialogueComplete
  // must then still see the step as open.
  _isOpen = false;
}

void ActionDialog::ReturnCounters() {
  if (targets_show && _targets && targetsParent) {
    _targets->SetParent(targetsParent.Get());
    _targets->SetSiblingIndex(_targetsIndex);
  }
  if (moves_show && _moves && movesParent) {
    _moves->SetParent(movesParent.Get());
    _moves->SetSiblingIndex(_movesIndex);
  }
}

void ActionDialog::StopListening() {
  if (root && root->RunTimeData && root->RunTimeData->ControlAssistant) {
    // The address of _listening is the tag under which this step subscribed, so the subscriptions
    // of others stay.
    root->ControlAssistant().OnClick.RemoveAll(&_listening);
    root->ControlAssistant().OnGloveUse.RemoveAll(&_listening);
  }
  if (UiButton* button = _currentBooster.Get()) StopListeningToBooster(*button);
}

void ActionDialog::StopListeningToBooster(UiButton& button) {
  // LiftBooster subscribes to just one of the two events; removing from both saves remembering
  // which.
  button.clicked.RemoveAll(&_listening);
  if (BoosterButton* booster = button.GetNode().Get<BoosterButton>()) booster->ClickedButton.RemoveAll(&_listening);
}

void ActionDialog::OnDialogueComplete() {
  // A step that has not opened, or has already closed, has nothing to put back. Clearing the flag
  // at once makes a second call do nothing.
  if (!_isOpen) return;
  _isOpen = false;
  *Dialogue::InteractiveGUI = false;
  if (SpeechBubbleMatch3* bubble = _bubble.Get()) bubble->GetNode().SetActive(false);
  if (UiImage* overlay = root ? root->black.Get() : nullptr) {
    // The overlay is cleared directly, without a fade. Setting _lastDisabledBlack below makes the
    // next focused step fade in from clear.
    overlay->color = Rgba{0, 0, 0, 0};
    overlay->GetNode().SetActive(false);
  }
  *_lastDisabledBlack = true;
  ReturnCharacter();
  // The button may still be lifted here. CloseStep needs no such call, because its wait ends only
  // once _currentBooster is empty.
  ReturnBooster();
  SetConfirmImage(true);
  BlockBoosterButtons(false);
  ReturnCounters();
  DefaultLayerAllInteractiveSlots();
  UnfadeRiddles();
  StopListening();
}

void ActionDialog::SetConfirmImage(bool enabled) {
  if (root && root->RunTimeData && root->RunTimeData->Info) {
    if (Node* confirm = root->Info().BoosterConfirm ? &root->Info().BoosterConfirm->GetNode() : nullptr) {
      // Only the image is switched; the panel's node keeps its active state.
      if (UiImage* image = confirm->Get<UiImage>()) image->SetEnabled(enabled);
    }
  }
}

// Handles a press on the lifted button: the button goes back to the bar, and that also answers the
// wait.
void ActionDialog::ClickBooster() {
  SetConfirmImage(false);
  ReturnBooster();
}

void ActionDialog::ReturnBooster() {
  UiButton* button = _currentBooster.Get();
  if (button) {
    StopListeningToBooster(*button);
    if (Node* parent = _lastBoosterParent.Get()) {
      // The parent comes first, since a sibling index counts among the children of the current
      // parent.
      button->GetNode().SetParent(parent);
      button->GetNode().SetSiblingIndex(_boosterIndex);
    }
  }
  _lastBoosterParent = nullptr;
  if (root && root->RunTimeData && root->RunTimeData->TutorialManager) {
    if (Node* placeholder = root->TutorialManager().FakeBooster.Get()) placeholder->SetActive(false);
  }
  // Cleared after the button and the placeholder are dealt with: the wait polls this reference, so
  // the bar is in order again when the step goes on.
  _currentBooster = nullptr;
}

void ActionDialog::SlotClick(Slot* cell) {
  if (!cell) return;
  // One click is enough, so the handler then unsubscribes. A null cell is ignored and leaves it
  // listening.
  booster_was_action = true;
  if (root && root->RunTimeData && root->RunTimeData->ControlAssistant) {
    root->ControlAssistant().OnClick.RemoveAll(&_listening);
  }
}

void ActionDialog::GloveCompleted() {
  // The same flag as in SlotClick, so the wait need not know which of the two events OpenStep
  // chose.
  booster_was_action = true;
  if (root && root->RunTimeData && root->RunTimeData->ControlAssistant) {
    root->ControlAssistant().OnGloveUse.RemoveAll(&_listening);
  }
}

}  // namespace ember
