#include "ui/root/game_ui_view.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

bool HasScheduledTasks(const QuestsContext& quests) {
  const Ref<QuestsEntity> director = quests.questDirectorEntity();
  return director && director->hasScheduledTasks() && !director->scheduledTasks().value.empty();
}

}  // namespace

void GameUIView::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("Director", Director);
  fields("Show", Show);
  fields("Hide", Hide);
}

void GameUIView::OnInject() {
  Kill();
  _contexts->gameUI.ReplaceGameUIView(this);
  BasePopup::Opened->Add(this, &GameUIView::OnPopupOpened);
  BasePopup::Closed->Add(this, &GameUIView::OnPopupClosed);
}

void GameUIView::OnEnable() {
  // Falling asleep stopped it wherever it was.
  if (const DirectorState state = GetState(); state != DirectorState::None)
    JumpToEndOf(state == DirectorState::Show ? Show : Hide);
}

void GameUIView::Kill() {
  BasePopup::Opened->RemoveAll(this);
  BasePopup::Closed->RemoveAll(this);
}

void GameUIView::OnPopupOpened(BasePopup& popup) {
  if (popup.IsHidingHood()) Play(false, false, false);
  EngineLog::Message("popup open:" + popup.PopupName);
  // One that is opened again before it has closed must not count as lying under itself.
  Untrack(popup);
  BasePopup* under = TopPopup();
  _openedBasePopups.emplace_back(popup);
  popup.DestroyStarted.Add(this, &GameUIView::Untrack);
  if (under && under->CanBeHidedByPopupsAbove() && popup.IsHidingPopupsUnder()) under->GetNode().SetActive(false);
}

void GameUIView::OnPopupClosed(BasePopup& popup) {
  if (!_openedBasePopups.empty()) {
    EngineLog::Message("popup close:" + popup.PopupName);
    Untrack(popup);
    if (BasePopup* top = TopPopup()) top->Uncover();
  }
  // A display that has never left must not jump out in order to slide in.
  const bool isInPlace = GetState() == DirectorState::None;
  if (!HasScheduledTasks(_contexts->quests)) Play(true, isInPlace, false);
}

void GameUIView::Untrack(BasePopup& popup) {
  std::erase_if(_openedBasePopups, [&](const Ref<BasePopup>& tracked) { return !tracked || tracked == &popup; });
  popup.DestroyStarted.RemoveAll(this);
}

BasePopup* GameUIView::TopPopup() const { return _openedBasePopups.empty() ? nullptr : _openedBasePopups.back().Get(); }

bool GameUIView::IsHiddenByPopup() const {
  return std::ranges::any_of(_openedBasePopups,
                             [](const Ref<BasePopup>& popup) { return popup && popup->IsHidingHood(); });
}

DirectorState GameUIView::GetState() const {
  const TimelineAsset* held = Director ? Director->GetTimeline().Get() : nullptr;
  if (!held) return DirectorState::None;
  if (held == Show.Get()) return DirectorState::Show;
  return held == Hide.Get() ? DirectorState::Hide : DirectorState::None;
}

void GameUIView::Play(bool state, bool instant, bool forcePlay) {
  if (!Director) return;
  if (state ? !forcePlay && IsHiddenByPopup() : GetState() == DirectorState::Hide) return;
  const AssetRef<TimelineAsset>& target = state ? Show : Hide;
  if (instant) return JumpToEndOf(target);
  if (Director->GetTimeline().Get() == target.Get() && Director->Time() == Director->Duration()) return;
  Director->Stop();
  // The display slides in from beyond the screen's edges, where nothing of it is painted, so that its first sight
  // would load the pages of its pictures: they are brought in as it sets out.
  if (state) ForeseeImagesUnder(GetNode(), false);
  Director->Play(target, TimelineWrap::Hold);
}

void GameUIView::JumpToEndOf(const AssetRef<TimelineAsset>& timeline) {
  Director->SetTimeline(timeline);
  Director->SetTime(Director->Duration());
  Director->Evaluate();
}

}  // namespace ember
