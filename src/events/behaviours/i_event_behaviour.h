/// What drives one live event or offer of the calendar: when its button shows, what its countdown labels say, when it
/// has succeeded or run out, and what it does with the puzzle's results. The calendar entry names the class by its
/// `event_class_name`, and each event entity holds one, as `EventBehaviour`.
///
/// The life-cycle controller, the activation and level-reaction systems, the event popups and the event buttons call
/// it, all on the main thread.
#pragma once

#include <string>

namespace ember {

class PlayerDataEntity;

class IEventBehaviour {
 public:
  virtual ~IEventBehaviour() = default;

  /// Each time the entity's `EventTrackableData` is added or replaced, unless the event is forbidden.
  virtual void Execute(PlayerDataEntity& entity) = 0;
  /// The popup's control that takes a reward.
  virtual void Progress() = 0;
  virtual void GiveReward() = 0;
  virtual void Success() = 0;
  /// Each second of a running event, and when its popup or its button shows.
  virtual void TimerUpdate(PlayerDataEntity& entity) = 0;
  virtual void TimerOver() = 0;
  /// The event's run has ended: it leaves the screen, and its state is saved.
  virtual void LiveCompletedForEvent(const std::string& eventId) = 0;
  /// False keeps the event waiting.
  virtual bool CheckConditions() = 0;
  virtual void SetOfferID(const std::string& id) = 0;
  virtual void DoContinueAfterSleep() = 0;
  virtual void DoSleep() = 0;
  /// The player's puzzle level was set; a level ended in a win; a level ended otherwise.
  virtual void LevelChanged() = 0;
  virtual void LevelCompleted() = 0;
  virtual void LevelFailed() = 0;
  /// Takes the event's button and indicator away.
  virtual void ClearInterface(const std::string& eventId) = 0;
};

}  // namespace ember
