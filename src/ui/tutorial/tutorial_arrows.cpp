/*
 * Moves the tutorial from one named step to the next by lifting interface objects on canvases of
 * their own and later putting them back. Showing a step fills its two parallel lists, the objects
 * and their earlier canvas states, and hiding it empties them. A step whose arrows are still
 * shrinking lives on as a copy in `_comingDown`, so a lifted object may be held there or by the
 * current step. A change of step first takes out the objects that both steps share, then hides the
 * old one, shows the new one and sets the veil last.
 */
#include "ui/tutorial/tutorial_arrows.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/error.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "ui/root/game_ui_view.h"
#include "ui/tutorial/tutorial_object.h"

namespace ember {

void TutorialStep::Describe(Fields& fields) {
  fields("name", name);
  fields("enableObject", enableObject);
  fields("hasDark", hasDark);
  fields("objectsNames", objectsNames);
}

void TutorialArrows::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("darkObject", darkObject);
  fields("darkFade", darkFade);
  fields("darkFadeTime", darkFadeTime);
  fields("onArrow", onArrow);
  fields("offArrow", offArrow);
  fields("showGameUISteps", showGameUISteps);
  fields("_tutorialSteps", _tutorialSteps);
}

// A name that matches no step only hides the current one and fades the veil out. Asking again for
// the step that shows hands all its objects on to itself, and its arrows grow in anew.
void TutorialArrows::ShowTutorialStep(const std::string& id) {
  const auto found = std::ranges::find(_tutorialSteps, id, &TutorialStep::name);
  TutorialStep* next = found == _tutorialSteps.end() ? nullptr : &*found;
  // What the next step lifts as well stays up and is handed on: put back and lifted again in one moment, it would
  // lose the canvas that it was given, which goes only at the end of the tick.
  HandedOn handedOn;
  if (next) {
    for (const std::string& name : next->objectsNames) {
      Node* object = InterfaceRoot().Find(name);
      if (!object) continue;
      // Must come before `HideStep`, which puts back whatever the old step still holds or leaves
      // that to a pending copy.
      if (std::optional<CanvasSaveData> saved = Release(*object)) handedOn.emplace_back(*object, *saved);
    }
  }
  if (_currentStep) {
    // Under a new veil the old step's objects can come down at once; with no veil they wait for its arrows to go.
    HideStep(*_currentStep, darkFadeTime, next && next->hasDark);
    _currentStep = nullptr;
  }
  if (next) {
    // Set before `ShowStep`, which kills a shrink still running on the same arrows. The callback
    // of that shrink switches the arrows off unless their step is already the current one.
    _currentStep = next;
    ShowStep(*next, InterfaceRoot(), darkFadeTime, handedOn);
  }
  ApplyDark(_currentStep && _currentStep->hasDark);
  // Goes by the name alone, so it also applies when no step was found for it.
  if (std::ranges::find(showGameUISteps, id) != showGameUISteps.end() && _contexts->gameUI.hasGameUIView()) {
    if (const Ref<GameUIView>& view = _contexts->gameUI.gameUIView().value) view->Play(true, false, false);
  }
}

Node& TutorialArrows::InterfaceRoot() const {
  if (const Canvas* root = Canvas::RootOf(GetNode())) return root->GetNode();
  if (Node* parent = GetNode().Parent()) return *parent;
  throw MissingError("The tutorial's arrows are neither on a canvas nor below another node");
}

void TutorialArrows::LiftCanvas(Canvas& canvas) {
  canvas.overridesSorting = true;
  canvas.sortingOrder = kLiftedSortingOrder;
  canvas.sortingLayer = SortingLayer("Popups");
}

void TutorialArrows::ShowStep(TutorialStep& step, Node& parent, float time, const HandedOn& handedOn) {
  if (step.enableObject) {
    Node& arrows = *step.enableObject;
    arrows.SetActive(true);
    Tweens::Kill(arrows);
    arrows.SetLocalScale(0);
    Tweens::Scale(arrows, 1, time);
  }
  for (const std::string& name : step.objectsNames) {
    Node* object = parent.Find(name);
    if (!object) continue;
    // Each object added here gets exactly one entry in `canvasData`, from `Lift` or from the
    // branch below, so that one index serves both lists.
    step.objects.emplace_back(*object);
    const auto kept = std::ranges::find(handedOn, object, [](const auto& each) { return each.first.Get(); });
    if (kept == handedOn.end()) {
      Lift(step, *object);
    } else {
      // Keeps the state from before the first lift. `Lift` would read the canvas as it stands now,
      // with sorting order 1000, and the object would later be put back to that.
      step.canvasData.push_back(kept->second);
      if (Canvas* canvas = object->Get<Canvas>()) LiftCanvas(*canvas);
    }
  }
}

// Only the bookkeeping changes; the object's canvas stays lifted. The entry leaves both lists at
// the same index: with the second of three taken out, the third becomes the second in each.
// Whoever calls this must pass the returned state on, or the object's earlier look is lost.
std::optional<CanvasSaveData> TutorialArrows::Release(const Node& object) {
  const auto take = [&object](TutorialStep& holder) -> std::optional<CanvasSaveData> {
    const auto held = std::ranges::find(holder.objects, &object, [](const Ref<Node>& each) { return each.Get(); });
    if (held == holder.objects.end()) return std::nullopt;
    const auto index = held - holder.objects.begin();
    const CanvasSaveData saved = holder.canvasData[static_cast<std::size_t>(index)];
    holder.objects.erase(held);
    holder.canvasData.erase(holder.canvasData.begin() + index);
    return saved;
  };
  if (_currentStep) {
    if (std::optional<CanvasSaveData> saved = take(*_currentStep)) return saved;
  }
  for (ComingDown& pending : _comingDown) {
    if (std::optional<CanvasSaveData> saved = take(pending.step)) return saved;
  }
  return std::nullopt;
}

void TutorialArrows::Lift(TutorialStep& step, Node& object) {
  if (const auto* canvas = object.Get<Canvas>()) {
    step.canvasData.push_back({.hasCanvas = true,
                               .overrideSorting = canvas->overridesSorting,
                               .sortingOrder = canvas->sortingOrder,
                               .sortingLayer = canvas->sortingLayer});
  } else {
    object.Add<Canvas>();
    // The default entry has `hasCanvas` false, which tells `FinishHide` to remove the added canvas
    // instead of restoring it.
    step.canvasData.push_back({});
  }
  if (!object.Get<TutorialObject>()) object.Add<TutorialObject>();
  LiftCanvas(*object.Get<Canvas>());
  // Labels are laid out again in their new place in the order of drawing.
  for (UiText* text : object.GetAllInChildren<UiText>(Among::All)) text->text = std::string(text->text);
}

// With `fast`, or without arrows to wait for, the objects are put back at once. Otherwise they
// stay lifted until the shrinking tween is gone.
void TutorialArrows::HideStep(TutorialStep& step, float time, bool fast) {
  if (step.enableObject) {
    Node& arrows = *step.enableObject;
    Tweens::Kill(arrows);
    const Tween shrink = Tweens::Scale(arrows, 0, time);
    if (!fast) {
      // The step is copied: by the time the arrows are gone, it may be showing again with other objects. Showing it
      // again cuts the shrinking short, and the old objects that it does not lift again come down at once.
      const int id = ++_lastHideId;
      _comingDown.push_back({.id = id, .step = step});
      // The step must be an element of `_tutorialSteps`, since its index is worked out from its
      // address. The pending copy is looked up by id because erasing other copies shifts their
      // places.
      shrink.WhenGone(this, [this, id, index = &step - _tutorialSteps.data()] {
        if (const auto pending = std::ranges::find(_comingDown, id, &ComingDown::id); pending != _comingDown.end()) {
          FinishHide(pending->step);
          _comingDown.erase(pending);
        }
        TutorialStep& live = _tutorialSteps[static_cast<std::size_t>(index)];
        if (&live != _currentStep && live.enableObject) live.enableObject->SetActive(false);
      });
      // The copy now answers for these objects. Left in the live step, they would be put back
      // twice, and the next showing would add to them.
      step.objects.clear();
      step.canvasData.clear();
      return;
    }
  }
  FinishHide(step);
  if (step.enableObject) step.enableObject->SetActive(false);
}

void TutorialArrows::FinishHide(TutorialStep& step) {
  // An object that is gone, or has lost its canvas, is passed over, while the index still moves on
  // in both lists together.
  for (std::size_t index = 0; index < step.objects.size(); ++index) {
    Node* object = step.objects[index].Get();
    Canvas* canvas = object ? object->Get<Canvas>() : nullptr;
    if (!canvas) continue;
    const CanvasSaveData& saved = step.canvasData[index];
    if (saved.hasCanvas) {
      canvas->overridesSorting = saved.overrideSorting;
      canvas->sortingOrder = saved.sortingOrder;
      canvas->sortingLayer = saved.sortingLayer;
    } else {
      object->Remove(*canvas);
    }
    if (auto* marker = object->Get<TutorialObject>()) object->Remove(*marker);
  }
  step.objects.clear();
  step.canvasData.clear();
}

void TutorialArrows::ApplyDark(bool isOn) {
  if (!darkObject) return;
  // Stops a fade that is still running, so that two fades don't pull the alpha different ways when
  // steps change within `darkFadeTime`.
  Tweens::Kill(*darkObject);
  Tweens::Fade(*darkObject, isOn ? darkFade : 0, darkFadeTime);
}

void TutorialArrows::OnDisableAction() {
  BasePopup::OnDisableAction();
  // Not fast, so the lifted objects come down with the end of the arrows' shrinking and not in
  // this call.
  if (_currentStep) HideStep(*_currentStep, darkFadeTime, false);
  _currentStep = nullptr;
  ApplyDark(false);
}

}  // namespace ember
