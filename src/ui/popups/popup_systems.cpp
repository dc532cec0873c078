/*
 * Turns flags on UI entities into popups that come and go. Clicks on buttons become open or close
 * requests, a missing view is built, and views are shown or played out. Two more systems follow
 * the set of open popups to fade the background and place the shadow, and the back key presses the
 * topmost popup's close button. The systems share no state but the entities, and the `Cleanup`
 * methods drop the clicks and close requests that are left.
 */
#include "ui/popups/popup_systems.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/input/player_input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/hit_test.h"
#include "foundation/log.h"
#include "ui/popups/base_popup.h"
#include "ui/root/popup_shadow.h"
#include "ui/root/ui_canvas.h"

namespace ember {

using Has = GameUIMatcher;

PopupSystem::PopupSystem(Contexts& contexts, const Matcher<GameUIEntity>& matcher, When when)
    : ReactiveSystem(contexts.gameUI, matcher, when), _contexts(contexts) {}

PopupSystem::Entities PopupSystem::OpenPopups() const {
  return _contexts.gameUI.Group(Has::AllOf(Has::Open(), Has::Instance(), Has::PopupPrefab())).Entities();
}

DropClicksSystem::DropClicksSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::Click(), Has::Blocked())), _clicked(contexts.gameUI.Group(Has::Click())) {}

void DropClicksSystem::React(const Entities& buttons) {
  for (GameUIEntity& button : buttons) button.SetClick(false);
}

// Uses the group of all clicked buttons, blocked or not, so a click doesn't outlast the cleanup.
void DropClicksSystem::Cleanup() { React(_clicked.Entities()); }

ClickOnPopupButtonSystem::ClickOnPopupButtonSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::Button(), Has::Click(), Has::PopupReference())) {}

void ClickOnPopupButtonSystem::React(const Entities& buttons) {
  // Serves one button for each call, even if several were clicked; the clicks of the others go in
  // `DropClicksSystem::Cleanup`.
  const GameUIEntity& button = *buttons.begin();
  // Its popup may have been killed since the click.
  if (!button.hasPopupReference()) return;
  GameUIEntity& popup = _contexts.FindOrCreatePopup(button.popupReference().value);
  // A button marked both ways opens its popup, since the open mark is tested first.
  if (button.isOpen()) {
    popup.SetOpen(true);
  } else if (button.isClose()) {
    popup.SetClose(true);
  }
}

// For a popup that is open and has its template but no view. `FindOrCreatePopup` normally builds
// the view earlier, when the popup is looked up.
CreatePopupSystem::CreatePopupSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::PopupPrefab(), Has::Open()).NoneOf(Has::Instance())) {}

void CreatePopupSystem::React(const Entities& popups) {
  for (GameUIEntity& popup : popups) {
    const BasePopup& model = *popup.popupPrefab().value;
    EngineLog::Message("CREATED:" + TypeName(typeid(model)));
    BasePopup& view = model.GetNode().Instantiate(&_contexts.gameUI.uICanvas().value->GetNode()).Require<BasePopup>();
    // `AddInstance` fits here because the matcher excludes entities with an instance. It also
    // makes the popup match `OpenPopupSystem`, which shows it.
    popup.AddInstance(view);
    view.InjectInstance(_contexts, popup);
  }
}

OpenPopupSystem::OpenPopupSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::Open(), Has::Instance())) {}

void OpenPopupSystem::React(const Entities& popups) {
  for (GameUIEntity& popup : popups) {
    Guard("opening a popup", [&] {
      BasePopup& view = *popup.instance().value;
      Log::MessageFormat("Start open popup: {0} directorid: {1}", popup.name().value, view.Director.Identity().index);
      Node& canvas = _contexts.gameUI.uICanvas().value->GetNode();
      // Brings over a view that hangs under some other node, keeping its local placement. This
      // precedes `Show`, which moves the view to the end of its parent's children and so needs the
      // right parent.
      if (view.GetNode().Parent() != &canvas) view.GetNode().SetParent(&canvas, Keep::LocalPlace);
      view.Show();
    });
  }
}

ClosePopupSystem::ClosePopupSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::Instance(), Has::Close(), Has::Open())),
      _closing(contexts.gameUI.Group(Has::Close())) {}

void ClosePopupSystem::React(const Entities& popups) {
  for (GameUIEntity& popup : popups) {
    Guard("closing a popup", [&] {
      Log::MessageFormat("Close popup: {0}", popup.name().value);
      // Cleared before the timeline starts, because the end of `PlayOutAndClose` closes the view
      // only if `Open` is off. If it is on again by then, the popup was reopened and stays.
      popup.SetOpen(false);
      popup.instance().value->PlayOutAndClose();
    });
  }
}

void ClosePopupSystem::Cleanup() {
  for (GameUIEntity& entity : _closing.Entities()) entity.SetClose(false);
}

PopupBackgroundSystem::PopupBackgroundSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::Instance(), Has::Open()), When::EnteredOrLeft) {}

void PopupBackgroundSystem::React(const Entities&) {
  if (!_contexts.gameUI.hasUICanvas()) return;
  const UICanvas* canvas = _contexts.gameUI.uICanvas().value.Get();
  if (!canvas || !canvas->PopupBackground) return;
  // Counts all open popups rather than those that changed: when one of two closes, the target
  // stays 1, and it becomes 0 with the last.
  const float alpha = OpenPopups().IsEmpty() ? 0 : 1;
  Tweens::Fade(*canvas->PopupBackground, alpha, canvas->BackgroundShowTime)
      .Eased(canvas->BackgroundShowCurve)
      .Unscaled();
}

// Watching the popups come and go covers every open and close request, and also the view that is killed or unloaded
// while it is open, whose shadow would otherwise stay and catch every finger.
OpenClosePopupSystem::OpenClosePopupSystem(Contexts& contexts)
    : PopupSystem(contexts, Has::AllOf(Has::Instance(), Has::Open()), When::EnteredOrLeft) {}

void OpenClosePopupSystem::React(const Entities&) {
  if (!_contexts.gameUI.hasPopupShadow() || !_contexts.gameUI.popupShadow().value) return;
  // Empty means that no popup needs a shadow, which differs from a popup at index 0. With popups
  // at 2 and 5 the result is 5; if the one at 5 is marked `isNoShadow`, it is 2.
  std::optional<int> topmost;
  for (const GameUIEntity& popup : OpenPopups()) {
    if (popup.isNoShadow()) continue;
    topmost = std::max(topmost.value_or(0), popup.instance().value->GetNode().SiblingIndex());
  }
  PopupShadow& shadow = *_contexts.gameUI.popupShadow().value;
  topmost ? shadow.SetSiblingIndex(*topmost) : shadow.Hide();
}

void BackKeyClosesPopupSystem::Execute() {
  if (!Inputs().WasPressed(InputKey::Back)) return;
  const BasePopup* topmost = nullptr;
  for (const GameUIEntity& popup : _contexts.gameUI.Group(Has::AllOf(Has::Open(), Has::Instance())).Entities()) {
    const BasePopup* view = popup.instance().value.Get();
    // Skips views that are open but inactive, such as those covered by another popup.
    if (!view || !view->GetNode().IsActive()) continue;
    if (!topmost || view->GetNode().SiblingIndex() > topmost->GetNode().SiblingIndex()) topmost = view;
  }
  // If the topmost popup has no such node the key does nothing; it isn't passed on to a popup
  // below.
  Node* cross = topmost ? topmost->GetNode().Find("Frame/Close") : nullptr;
  UiButton* button = cross && cross->IsActive() ? cross->Get<UiButton>() : nullptr;
  if (!button || !button->IsUsable()) return;
  // Tests what lies at the middle of the cross, so the key works just where a finger would: if
  // something else covers that point, nothing is pressed.
  const Node* hit = InterfaceAt(ScreenRectOf(*cross).Center());
  // A hit on a node inside the cross, such as its icon, counts too. Submitting the button runs its
  // own handlers instead of closing the popup directly.
  if (hit && hit->IsInside(*cross)) button->Submit();
}

}  // namespace ember
