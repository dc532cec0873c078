/*
 * Carries a popup's view from building to destruction. `Open` and `Close` just set flags on the
 * entity; the popup systems answer by calling `Show` and `PlayOutAndClose`, which play the
 * timelines, raise the shared events and switch the node on or off. `InjectInstance` has to come
 * before the node is first activated, since `OnEnable` works through `_contexts`. `_closing` holds
 * the wait for the end of the way out, and `_killed` keeps that end from acting on a view that is
 * about to go.
 */
#include "ui/popups/base_popup.h"

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "foundation/roots/configurable_root.h"
#include "town/quests/playable_extensions.h"
#include "ui/buttons/close_popup_button.h"
#include "ui/popups/auto_loading_popup_images.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr float kKillDelay = 0.25f;

}  // namespace

void BasePopup::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_offsetLeftForM3", _offsetLeftForM3);
  fields("Director", Director);
  fields("HideAnimation", HideAnimation);
  fields("ShowAnimation", ShowAnimation);
  fields("Injectables", Injectables);
  fields("PopupName", PopupName);
  fields("isInputBlocker", isInputBlocker);
  fields("hideHUD", hideHUD);
  fields.Action("Open", this, &BasePopup::Open);
  fields.Action("Close", this, &BasePopup::Close);
  fields.Action("Kill", this, &BasePopup::Kill);
}

void BasePopup::OnValidate() {
  const Node& node = GetNode();
  // `typeid(*this)` yields the derived class, so a popup without a name is logged under its own
  // type.
  if (PopupName.empty()) PopupName = TypeName(typeid(*this));
  if (!Director) Director = node.Get<TimelineDirector>();
  if (Injectables.empty()) {
    for (InjectableBehavour* part : node.GetAllInChildren<InjectableBehavour>(Among::All))
      Injectables.emplace_back(part);
  }
  // Runs even when the template filled in all the fields above, so the close buttons below this
  // node point to this view and not to one it was copied from.
  for (ClosePopupButton* button : node.GetAllInChildren<ClosePopupButton>(Among::All)) button->SetPopup(this);
}

void BasePopup::InjectInstance(Contexts& contexts, GameUIEntity& entity) {
  _contexts = &contexts;
  Entity = entity;
  OnInjectEntity();
  for (const Ref<InjectableBehavour>& part : Injectables) {
    if (!part) continue;
    // The prefix is set before `Inject`, so a part can already rely on it there.
    part->SetPrefixName(entity.name().value);
    part->Inject(contexts);
  }
}

bool BasePopup::isMatch3() const {
  const Scene* scene = GetNode().GetScene();
  return scene && scene->Name() == SceneNames::Match3;
}

std::string_view BasePopup::openSoundName() const { return MusicPlayer::openPopupKey; }

std::string_view BasePopup::closeSoundName() const { return MusicPlayer::closePopupKey; }

void BasePopup::Open() {
  if (Entity) Entity->SetOpen(true);
}

void BasePopup::Close() {
  if (Entity) Entity->SetClose(true);
}

// A child that is switched off is skipped with all that lies below it. With A on, B off and C on
// under B, the images of A load and those of C don't, although C's own switch is on.
void BasePopup::LoadAutoImages() {
  // The view itself is still inactive, so the search goes by each node's own switch.
  const auto load = [](const auto& self, const Node& node) -> void {
    for (AutoLoadingPopupImages* image : node.GetAll<AutoLoadingPopupImages>()) image->LoadSprite();
    for (const Node* child : node.Children()) {
      if (child->IsActiveSelf()) self(self, *child);
    }
  };
  load(load, GetNode());
}

void BasePopup::Show() {
  Log::MessageFormat("Popup was Opened: {0}", PopupName);
  // Drops the wait of a close that is still playing; its end would otherwise belong to the showing
  // before this one.
  _closing.Dispose();
  LoadAutoImages();
  OnOpenAction();
  // The last sibling is the topmost popup for `OpenClosePopupSystem` and
  // `BackKeyClosesPopupSystem`, which compare sibling indices.
  GetNode().SetAsLastSibling();
  GetNode().SetActive(true);
  if (Director) Director->Play(ShowAnimation, TimelineWrap::Hold);
}

void BasePopup::Uncover() {
  if (GetNode().IsActiveSelf()) return;
  GetNode().SetActive(true);
  if (!Director || !ShowAnimation) return;
  // It may have been covered half-way in, or before it could be seen at all.
  Director->SetTimeline(ShowAnimation);
  // `Duration` is read after `SetTimeline`, so it is that of the way in. If that lasts 0.5, the
  // time becomes 0.5 and `Evaluate` applies the final pose without playing anything.
  Director->SetTime(Director->Duration());
  Director->Evaluate();
}

// Expects `Open` to be cleared already, as `ClosePopupSystem` does. With the flag still set, the
// end of the timeline would take the popup for one that was opened again and leave it showing.
void BasePopup::PlayOutAndClose() {
  _closing.Dispose();
  // Under another popup its timeline would never run.
  if (!Director || !GetNode().IsActive()) return FinishClosing();
  const auto finish = [this] {
    if (Entity && !Entity->isOpen() && !_killed) FinishClosing();
  };
  _closing = PlayableExtensions::PlayAsObservable(Director, HideAnimation).Subscribe(this, {.onComplete = finish});
}

// `OnClose` sets the close flag once more through `Close`, so it is cleared after that call and
// not before; otherwise a request would remain on a popup that has just closed.
void BasePopup::FinishClosing() {
  OnClose();
  if (Entity) Entity->SetClose(false);
  GetNode().SetActive(false);
}

void BasePopup::OnClose() {
  Close();
  OnCloseAction();
}

void BasePopup::OnOpenAction() {
  MusicPlayer::Play(openSoundName());
  Opened->Raise(*this);
}

void BasePopup::OnCloseAction() {
  MusicPlayer::Play(closeSoundName());
  Closed->Raise(*this);
}

void BasePopup::Kill() {
  // The order of the two tests matters: while `_isNeedKill` is false, `_killed` stays false and a
  // later call can still go through. After the first kill, further calls return here.
  if (!_isNeedKill || std::exchange(_killed, true)) return;
  OnKill.Raise();
  ConfigurableRoot& root = *_contexts->assets.configurableRoot().value;
  root.AddPopupToKill(*this);
  // Captures the root and not the view, so the delayed check doesn't depend on this view still
  // being there.
  root.CallAfter(kKillDelay, [&root] { root.CheckKill(); });
  if (ButtonEntity && ButtonEntity->hasPopupReference()) ButtonEntity->RemovePopupReference();
  KillInjectables();
}

void BasePopup::KillInjectables() {
  for (const Ref<InjectableBehavour>& part : Injectables) {
    if (part) part->Kill();
  }
}

void BasePopup::OnCreate() {
  _originalPos = GetNode().AnchoredPosition();
  DoAwake();
}

void BasePopup::OnEnable() {
  if (!_contexts) {
    return EngineLog::Error(
        fmt::format("_contexts not setted! Check popup {} prefab saved as non active", GetNode().name));
  }
  if (isInputBlocker) _inputBlocker = _contexts->input.CreateInputBlocker();
  // In the puzzle scene just x is replaced: with an original position of (40, 12) and an offset of
  // 5 the view stands at (5, 12), elsewhere at (40, 12).
  GetNode().SetAnchoredPosition(isMatch3() ? Vec2(_offsetLeftForM3, _originalPos.y) : _originalPos);
  DoEnable();
}

void BasePopup::OnDisable() {
  if (_inputBlocker) _inputBlocker->Destroy();
  OnDisableAction();
}

void BasePopup::OnDestroy() {
  DoDestroy();
  // Raised before the test for an entity, so listeners also hear of a view that was never
  // injected.
  DestroyStarted.Raise(*this);
  if (!Entity) return;
  EngineLog::Message("Destroy POPUP: " + GetNode().name);
  KillInjectables();

  GameUIEntity& entity = *Entity;
  // A new view may have been built for the entity before this one is destroyed. The instance,
  // template and flags then belong to the successor and must stay.
  const bool hasSuccessor = entity.hasInstance() && entity.instance().value && entity.instance().value != this;
  if (hasSuccessor) return;
  if (entity.hasInstance()) entity.RemoveInstance();
  if (entity.hasPopupPrefab()) entity.RemovePopupPrefab();
  if (entity.hasPopupType()) entity.RemovePopupType();
  // The name and path are left on the entity, so a later lookup by name can load the template and
  // build a view again.
  entity.SetOpen(false);
  entity.SetClose(false);
}

}  // namespace ember
