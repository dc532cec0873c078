/// The button of a running live event or offer in the town's top panel, and the event's indicator, which is a second
/// view of the same kind. It shows the event's picture and countdown, pulses in the last five minutes, and opens the
/// event's popup, telling it which event it shows.
///
/// `EventsHelper::CreateEventButton` and `CreateEventIndicator` make them when an event starts; the behaviour's
/// `ClearInterface` destroys them when it ends.
#pragma once

#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "ui/buttons/common_popup_button.h"

namespace ember {

class EventPopupBase;
struct MiniEventData;
class UiImage;
class UiText;

class EventPopupButton : public CommonPopupButton {
 public:
  Ref<UiImage> eventImage;
  /// May be absent, and then the countdown is not shown.
  Ref<UiText> timerLabel;
  /// The popup that this button opened last.
  Ref<EventPopupBase> popupReference;
  bool pulseAnimationApplied = false;
  std::string eventId;

  /// Fills the countdown at once, through the event's behaviour. Also whenever the view is enabled.
  virtual void Initialize();
  /// The look of the event's state, where the event has one to show.
  virtual void SetVisualState(int state);
  /// Scales the countdown up and down for as long as the button lives.
  void StartPulseAnimation();

  void Describe(Fields& fields) override;

 protected:
  /// A frame from now, shows what the event's saved record holds (`ShowSavedState`), in place of any showing still
  /// waiting. Without a record it logs `missing` as an error.
  void ShowSavedStateNextFrame(std::string missing);
  /// For a button that shows the event's progress.
  virtual void ShowSavedState(const MiniEventData& data);

  /// While the shop's tutorial runs, the click opens nothing.
  void BeforeClickAction() override;
  void ClickAction() override;
  /// Ties an event popup to this button's event, and records that the player has opened it.
  void PopupAction(BasePopup& popup) override;
  void OnDestroyAction() override;
  void OnEnable() override;

 private:
  bool IsShopTutorialRunning() const;
  Routine ShowSavedStateAfterAFrame(std::string missing);

  Tween timerScaleSequence;
  Vec3 _newTimerScale{1.15f, 1.15f, 1.15f};
  float _scaleTimerTime = 1;
};

}  // namespace ember
