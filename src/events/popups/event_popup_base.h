/// The base of every popup of a live event or offer. It is tied to one event, `eventName`, and so to that event's
/// behaviour: its controls report a reward taken or the event succeeded, and its `timeLeftReference` shows the time
/// that the event's button shows.
///
/// An event's popup is registered under its entry's `popup_prefab_name`, or its `id`, and opened from the event's
/// button, by the automatic start of an event, or by a behaviour; whoever opens it sets `eventName` first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/run_local.h"
#include "ui/popups/base_popup.h"

namespace ember {

class IEventBehaviour;
struct MiniEventData;
class UiText;

class EventPopupBase : public BasePopup {
 public:
  /// Set by the automatic start of an event just before it opens a popup, and cleared by the popup's opening.
  static inline RunLocal<bool> IsAutoOpen;

  /// The behaviour of the event with that id; null when there is none.
  static std::shared_ptr<IEventBehaviour> GetEventBehaviour(std::string_view id);

  Ref<UiText> timeLeftReference;
  /// The id of the event shown.
  std::string eventName;

  const std::string& GetActiveEvent() const { return eventName; }
  /// The event's behaviour succeeds, and the popup closes.
  virtual void EventSuccessed();
  /// The event's behaviour takes the reward that is due.
  virtual void EventProgress();
  /// Closes the popup once more, half a second from now.
  void WaitClose();

  /// Also lists the actions "EventSuccessed" and "EventProgress", for the popup's controls.
  void Describe(Fields& fields) override;

 protected:
  void OnOpenAction() override;

  /// The saved state of the event shown; null when there is none.
  std::shared_ptr<MiniEventData> GetEventData() const;
  /// Closes the popup and, when it was the only one open in the town, presses the town's play button, which leads into
  /// the next level the usual way. Nothing while the buttons are blocked.
  void PlayNextLevel();

 private:
  static constexpr float kWaitCloseSeconds = 0.5f;

  void OnUpdate() override;
  /// A popup that opened by itself before its event had a button takes the countdown from the button once it comes.
  void TakeCountdownFromNewButton();

  bool _waitClose = false;
  float _waitTime = 0;
};

}  // namespace ember
