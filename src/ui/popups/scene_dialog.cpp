/*
 * Plays the open and close sounds of a question and passes its answer to whoever asked. `Await`
 * stores the callbacks; an answer that closes goes through `CloseWith`, which hides the dialog
 * before it runs the callback.
 */
#include "ui/popups/scene_dialog.h"

#include "ui/sound/music_player.h"

namespace ember {

void SceneDialog::Describe(Fields& fields) {
  BasePlayable::Describe(fields);
  fields.Action("OnClick", this, &SceneDialog::OnClick);
  fields.Action("OnClickCancel", this, &SceneDialog::OnClickCancel);
}

void SceneDialog::Show() {
  MusicPlayer::Play(MusicPlayer::openPopupKey);
  BasePlayable::Show();
}

void SceneDialog::Hide() {
  OnHide();
  MusicPlayer::Play(MusicPlayer::closePopupKey);
  BasePlayable::Hide();
}

void SceneDialog::Await(Action onClose, Action onCloseCancel, bool isCloseOnClick) {
  // A question that can neither be cancelled nor closes on a click is owed no final answer, so its
  // `onClose` is dropped without a call.
  if (_OnCloseCancelAction || (_OnCloseAction && _IsCloseOnClick)) {
    Guard("a superseded dialog", Take(_OnCloseCancelAction ? _OnCloseCancelAction : _OnCloseAction));
  }
  _OnCloseAction = std::move(onClose);
  _OnCloseCancelAction = std::move(onCloseCancel);
  _IsCloseOnClick = isCloseOnClick;
  _isClicked = false;
}

void SceneDialog::OnClick() {
  if (_IsCloseOnClick) return CloseWith(_OnCloseAction);
  // A copy, because it may replace itself.
  if (const Action action = _OnCloseAction; action && !_isClicked) action();
}

void SceneDialog::OnClickCancel() { CloseWith(_OnCloseCancelAction); }

SceneDialog::Action SceneDialog::Take(Action& callback) {
  Action taken = std::move(callback);
  _OnCloseAction = nullptr;
  _OnCloseCancelAction = nullptr;
  return taken;
}

void SceneDialog::CloseWith(Action& callback) {
  if (std::exchange(_isClicked, true)) return;
  // Taken before the call, because the callback may ask the next question through `Await`, and
  // forgetting the callbacks afterwards would wipe the new ones.
  const Action action = Take(callback);
  Hide();
  if (action) action();
}

}  // namespace ember
