/// A question that stands outside the popup framework: it lies inactive in its scene and needs no contexts.
///
/// Whoever asked hears back once. A callback may ask the next question.
#pragma once

#include <functional>

#include "engine/scene/scene_manager.h"
#include "ui/popups/base_playable.h"

namespace ember {

class SceneDialog : public BasePlayable {
 public:
  using Action = std::function<void()>;

  void Show() override;
  void Hide() override;

  /// The two answers. After one that closes, both are ignored until the next showing.
  void OnClick();
  void OnClickCancel();

  /// Also lists the actions "OnClick" and "OnClickCancel".
  void Describe(Fields& fields) override;

 protected:
  template <class Dialog>
  static Dialog* FindInActiveScene() {
    return Scenes().Active().FindFirst<Dialog>(Among::All);
  }
  static bool IsShowing(const SceneDialog* dialog) { return dialog && dialog->GetNode().IsActive(); }

  /// Answers the question that is still open, by cancelling if it can be cancelled, and takes up the new one. Without
  /// `isCloseOnClick` the dialog stays, and `onClose` runs on every click.
  void Await(Action onClose, Action onCloseCancel, bool isCloseOnClick);

  virtual void OnHide() {}

 private:
  /// Forgets both callbacks and returns this one.
  Action Take(Action& callback);
  void CloseWith(Action& callback);

  Action _OnCloseAction;
  Action _OnCloseCancelAction;
  bool _IsCloseOnClick = true;
  bool _isClicked = false;
};

}  // namespace ember
