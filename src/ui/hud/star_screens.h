/// The two screens that tell the player where stars come from.
#pragma once

#include <functional>

#include "ui/popups/base_playable.h"
#include "ui/popups/base_popup.h"

namespace ember {

class UiButton;

/// Behind the stars counter. It is no popup of the framework.
class EarnStarsScreenUI final : public BasePlayable {
 public:
  Ref<UiButton> closeButton;

  void OnStarsClick() { Show(); }
  void OnCloseButtonClick() { Hide(); }

  /// Also lists the action "OnCloseButtonClick".
  void Describe(Fields& fields) override;
};

/// For a task that costs more stars than the player has. Its button leads to the next level.
class StarInfoPopup final : public BasePopup {
 public:
  /// Holds until the popup closes.
  void SetClickCallback(std::function<void()> callback) { _clickCallback = std::move(callback); }
  void OnStartMatchThree();

  /// Also lists the action "OnStartMatchThree".
  void Describe(Fields& fields) override;

 private:
  void OnCloseAction() override;

  std::function<void()> _clickCallback;
};

}  // namespace ember
