/*
 * Plays a level's scripted dialogue from its record to its own removal. `Setup` parses the steps
 * and subscribes to the creation of the level, which leads through `Show` to the `Showing`
 * routine. That routine awaits one step at a time and tells all steps about each, so they can
 * react to one another. The restriction flags are shared by the whole run and not owned by one
 * dialogue, which is why both `OnKill` and `OnDestroy` take care to clear them.
 */
#include "puzzle/ui/tutorial/dialogue.h"

#include <algorithm>
#include <iterator>

#include <pugixml.hpp>

#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_parameter.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/ui/tutorial/actions/action_dialog.h"
#include "puzzle/ui/tutorial/actions/action_info.h"
#include "puzzle/ui/tutorial/actions/action_wait_next_move.h"
#include "puzzle/ui/tutorial/dialogue_layer.h"

namespace ember {

// Defined here because the header only declares `ActionInfo`, and destroying the list of steps
// needs the complete type.
Dialogue::Dialogue() = default;
Dialogue::~Dialogue() = default;

void Dialogue::Describe(Fields& fields) {
  ALevelExtension::Describe(fields);
  fields("animator", animator);
  fields("canvasPlaneDistance", canvasPlaneDistance);
}

LevelParameter& Dialogue::GetActionParameter(LevelExtensionInfo& info) {
  return *info.Parameter(kActionsParameter, true);
}

Dialogue::Actions Dialogue::GetActionList(LevelExtensionInfo& info) {
  Actions list;
  const std::string& script = GetActionParameter(info).Text;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_string(script.c_str());
  if (!parsed) {
    // An empty script fails to parse too, but it just means no steps and deserves no warning.
    if (!script.empty()) EngineLog::Warning(std::string("The dialogue script does not read: ") + parsed.description());
    return list;
  }
  for (const pugi::xml_node element : document.document_element().children()) {
    // Comments and loose text are children as well, but not steps.
    if (element.type() != pugi::node_element) continue;
    if (std::unique_ptr<ActionInfo> action = ActionInfo::Parse(element)) list.push_back(std::move(action));
  }
  return list;
}

void Dialogue::ResetRestrictions() {
  *InteractiveGUI = false;
  *IsBlockingBoosters = false;
  *IsFallingTutorial = false;
  *Slot::interactive = std::nullopt;
  *Slot::LockSlotManipulations = false;
  *ActionDialog::_lastDisabledBlack = true;
}

// For talk, delay, talk the first step gives true; for talk, wait for a move, talk it gives false,
// because the nearest step of either kind is the wait. A step that is not in the list gives false.
bool Dialogue::HasLineAfter(const ActionInfo& step) const {
  const auto found = std::ranges::find_if(actions, [&step](const auto& action) { return action.get() == &step; });
  if (found == actions.end()) return false;
  // A step that waits for the player's own move hands the board back before the next line: the bar and the pause
  // menu are the player's there.
  const auto next = std::find_if(std::next(found), actions.end(), [](const auto& action) {
    return dynamic_cast<const ActionDialog*>(action.get()) || dynamic_cast<const ActionWaitNextMove*>(action.get());
  });
  return next != actions.end() && dynamic_cast<const ActionDialog*>(next->get());
}

void Dialogue::BindSceneLayer() {
  DialogueLayer* layer = DialogueLayer::Main();
  // The canvases may stay unset after this, so code that uses them has to check first.
  if (!layer) {
    EngineLog::Warning("The puzzle scene has no dialogue layer: the dialogue speaks without a bubble");
    return;
  }
  canvas = layer->canvas;
  canvasBlack = layer->canvasBlack;
  black = layer->black;
}

void Dialogue::Setup(LevelExtensionInfo& info) {
  if (!animator) animator = GetNode().Get<ContentAnimator>();
  actions = GetActionList(info);
  _actionsHeld = true;
  // Every step gets its `root` before the first creation hook runs, so the hooks can rely on it.
  for (const std::unique_ptr<ActionInfo>& action : actions) action->root = *this;
  BindSceneLayer();
  if (Canvas* board = canvas.Get()) {
    board->GetNode().SetActive(false);
    board->planeDistance = static_cast<float>(canvasPlaneDistance);
  }
  if (Canvas* overlay = canvasBlack.Get()) overlay->GetNode().SetActive(false);
  for (const std::unique_ptr<ActionInfo>& action : actions) action->OnDialogueCreated();
  Project::LevelCreated->Add(this, [this](SessionInfo&) { Show(); });
}

void Dialogue::Show() {
  // A second routine would walk the same list, which the first one clears when it ends.
  if (_playing || !GetNode().IsActive()) return;
  StartRoutine(Showing());
}

Routine Dialogue::Showing() {
  // Set before the first wait, so that `Show` refuses another run and `OnDestroy` knows that there
  // are flags to clear.
  _playing = true;
  Project::DialogueShow->Raise(true);
  while (RunTimeData && FieldAssistant().fieldLogicDelay) co_await NextFrame{};
  if (ContentAnimator* clips = animator.Get()) co_await clips->PlayAndWait("Show");

  // A loop of its own, so that every step knows the dialogue before any start hook runs.
  for (const std::unique_ptr<ActionInfo>& action : actions) action->dialogue = *this;
  for (const std::unique_ptr<ActionInfo>& action : actions) action->OnDialogueStart();
  *Slot::interactive = std::nullopt;

  // The list must not change while a step runs: this loop holds a reference into it across the
  // waits.
  for (const std::unique_ptr<ActionInfo>& current : actions) {
    for (const std::unique_ptr<ActionInfo>& action : actions) action->OnActionStart(*current);
    co_await StartRoutine(current->Logic());
    for (const std::unique_ptr<ActionInfo>& action : actions) action->OnActionComplete(*current);
  }

  for (const std::unique_ptr<ActionInfo>& action : actions) action->OnDialogueComplete();
  // Tells `OnKill` that the completion hooks have gone out, so that the kill below does not send
  // them twice.
  _actionsHeld = false;
  actions.clear();
  *Slot::LockSlotManipulations = false;
  // A line keeps the bar shut for the line after it; should the script end before that line, the bar opens here.
  *IsBlockingBoosters = false;

  if (ContentAnimator* clips = animator.Get()) co_await clips->PlayAndWait("Hide");
  Kill();
}

void Dialogue::OnKill() {
  ALevelExtension::OnKill();
  // Held from `Setup` until the script has played through, so steps also get this hook when the
  // dialogue is killed before it was shown. It runs before the reset, which then has the last word
  // on the flags.
  if (_actionsHeld) {
    for (const std::unique_ptr<ActionInfo>& action : actions) action->OnDialogueComplete();
  }
  // A dialogue cut off in mid-step would otherwise leave the board refusing touches on every later level.
  ResetRestrictions();
  _playing = false;
  Project::DialogueShow->Raise(false);
}

void Dialogue::OnDestroy() {
  // Unloaded with its scene while it played: no kill comes, and the flags belong to the run.
  if (_playing) ResetRestrictions();
  ALevelExtension::OnDestroy();
}

}  // namespace ember
