/// The behaviour that every live event starts from. It shows the event's button once the event has started, keeps the
/// countdown labels of its button and indicator current, marks the event succeeded or run out, and hands a finished
/// event back to its saved state. An event that succeeds with it is over for good; `CooldownEventBehaviour` makes one
/// come back.
///
/// It holds nothing but the id of its event. The event's saved state, its calendar entry and its entity are looked up
/// by that id each time, on the clock that the event runs on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "events/behaviours/i_event_behaviour.h"

namespace ember {

struct MiniEventData;

class BaseEventBehaviour : public IEventBehaviour {
 public:
  /// The events whose running countdown has been registered since the game started. Never saved, so that after a
  /// restart each running event is registered once more.
  static inline RunLocal<std::vector<std::string>> _eventsWithStartedTimer;

  void Execute(PlayerDataEntity& entity) final;
  void Success() final;
  void LiveCompletedForEvent(const std::string& eventId) final;
  void SetOfferID(const std::string& id) final;
  void ClearInterface(const std::string& eventId) final;

  // What the subclasses may change. Here the level reactions and the reward do nothing, and the conditions hold.

  void LevelChanged() override;
  void LevelCompleted() override;
  void LevelFailed() override;
  void GiveReward() override;
  bool CheckConditions() override;
  /// Gives the reward, and succeeds once the last grade is reached.
  void Progress() override;
  /// Refreshes the countdown labels; the entity is not looked at.
  void TimerUpdate(PlayerDataEntity& entity) override;
  void TimerOver() override;
  void DoContinueAfterSleep() override;
  void DoSleep() override;

 protected:
  /// The event has just started.
  virtual void DoStartEvent();
  /// The event was found running, for the first time since the game started.
  virtual void DoContinueStartedEvent();
  virtual void DoSuccessEvent();
  virtual void DoExpired();
  /// Here the event is finished for good.
  virtual void SuccessEvent(PlayerDataEntity& entity);

  void SetTimeForEvent(const std::string& eventId);
  void StartEventRegister(const std::string& eventId);
  /// Whether the popup that the entry names is known.
  bool CheckPopup() const;
  /// Whether this is a quiet moment in the town.
  bool IsCanShowPopup() const;
  /// Sets the progress, the grade and the grade paid back to 0, and has the events saved.
  void ResetProgress();
  /// Counts one more won level, moves the grade on, reports the progress and has the events saved.
  void CountWonLevel();
  /// Pays the grades that are reached and not yet paid, one `GiveReward` each, so that a success loses none.
  void PayReachedGrades(const MiniEventData& state);

  std::string _eventID;

 private:
  /// A running event seen again: it ends if its time is up, else it gets its button and its countdown back.
  void ResumeStartedEvent(PlayerDataEntity& entity, const MiniEventData& state, bool rightSide);
  /// An event that has not started: it gets its button, its end time and its countdown, and is saved as started.
  void OpenNewEvent(PlayerDataEntity& entity, bool rightSide);
};

}  // namespace ember
