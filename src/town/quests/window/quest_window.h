/// The newspaper: the popup that lists the day's tasks.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class UiScrollView;

// TODO(#6): build the window.
class QuestWindow : public BasePopup {
 public:
  Ref<UiScrollView> ScrollRect;

  virtual void ChangeTab(int tabIndex) = 0;
  virtual void TabButtonsActive(bool isActive) = 0;
  /// Moves the chapter's progress to `value` over `time` seconds, and stills the gift.
  virtual void ForceChangeProgressBar(float value, float time) = 0;
};

}  // namespace ember
