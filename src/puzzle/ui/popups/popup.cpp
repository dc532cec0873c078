/*
 * Shows and hides a popup's node around two timelines and announces both changes. Show switches
 * the node on before the timeline plays, while Hide leaves it on until the timeline has ended, so
 * a caller of Hide gets control back while the popup may still be in view. Subclasses hook in
 * through OnShow and OnHide, which run first in either case.
 */
#include "puzzle/ui/popups/popup.h"

#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "ui/popups/auto_loading_popup_images.h"
#include "ui/sound/music_player.h"

namespace ember {

void Popup::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("Director", Director);
  fields("ShowAnimation", ShowAnimation);
  fields("HideAnimation", HideAnimation);
  fields.Action("Show", this, &Popup::Show);
  fields.Action("Hide", this, &Popup::Hide);
}

void Popup::OnCreate() {
  Match3Root::OnCreate();
  if (!Director) Director = GetNode().Get<TimelineDirector>();
}

void Popup::LoadAutoImages() {
  // The popup may still be hidden, so the search goes by each node's own switch.
  const auto load = [](const auto& self, const Node& node) -> void {
    // The popup's own node is searched whatever its switch says; a child that is switched off is
    // skipped with everything beneath it.
    for (AutoLoadingPopupImages* image : node.GetAll<AutoLoadingPopupImages>()) image->LoadSprite();
    for (const Node* child : node.Children()) {
      if (child->IsActiveSelf()) self(self, *child);
    }
  };
  load(load, GetNode());
}

void Popup::Show() {
  OnShow();
  LoadAutoImages();
  MusicPlayer::Play(MusicPlayer::openPopupKey);
  // Read before the node is switched on, because afterwards a replayed show could not be told from
  // a first one and Opened would be raised again.
  const bool wasShown = GetNode().IsActiveSelf();
  GetNode().SetActive(true);
  if (Director) Director->Play(ShowAnimation, TimelineWrap::Hold);
  if (!wasShown) Opened->Raise(*this);
}

void Popup::Hide() {
  OnHide();
  MusicPlayer::Play(MusicPlayer::closePopupKey);
  // Nothing is in view, so no timeline is waited for. The node's own switch is still turned off,
  // or a popup under a hidden parent would appear along with that parent.
  if (!GetNode().IsActive()) {
    GetNode().SetActive(false);
    Closed->Raise(*this);
    return;
  }
  StartRoutine(HideRoutine());
}

Routine Popup::HideRoutine() {
  // Without a director or a timeline the popup vanishes at once, and Closed is still raised.
  if (Director && HideAnimation) {
    Director->Play(HideAnimation, TimelineWrap::None);
    TimelineDirector* director = Director.Get();
    co_await WaitWhile([director] { return director->IsPlaying(); });
  }
  GetNode().SetActive(false);
  Closed->Raise(*this);
}

void WarningPopupMatch3::Describe(Fields& fields) {
  Popup::Describe(fields);
  fields("_warningText", _warningText);
}

void WarningPopupMatch3::SetTextAndShow(const std::string& text) {
  if (_warningText) _warningText->text = text;
  Show();
}

}  // namespace ember
