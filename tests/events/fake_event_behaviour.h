/// A behaviour that records what it is told, for the tests of the systems that drive behaviours.
#pragma once

#include <string>
#include <vector>

#include "events/behaviours/i_event_behaviour.h"

namespace ember {

// Stands in for a real behaviour: most calls are noted by name in order, and a test compares the
// notes exactly or looks for a few of them.
class FakeEventBehaviour final : public IEventBehaviour {
 public:
  void Execute(PlayerDataEntity& /*entity*/) override { calls.emplace_back("Execute"); }
  void Progress() override { calls.emplace_back("Progress"); }
  void GiveReward() override { calls.emplace_back("GiveReward"); }
  void Success() override { calls.emplace_back("Success"); }
  // Only counted, since a note for each timer update would crowd out the others and break exact
  // comparisons.
  void TimerUpdate(PlayerDataEntity& /*entity*/) override { ++ticks; }
  void TimerOver() override { calls.emplace_back("TimerOver"); }
  // The id is part of the note, so a test also sees which event was meant.
  void LiveCompletedForEvent(const std::string& eventId) override { calls.push_back("LiveCompleted " + eventId); }
  // Leaves no note. A test decides the answer through conditionsHold, which is true unless
  // changed.
  bool CheckConditions() override { return conditionsHold; }
  // Keeps the last id given and leaves no note either.
  void SetOfferID(const std::string& id) override { offerId = id; }
  void DoContinueAfterSleep() override { calls.emplace_back("DoContinueAfterSleep"); }
  void DoSleep() override { calls.emplace_back("DoSleep"); }
  void LevelChanged() override { calls.emplace_back("LevelChanged"); }
  void LevelCompleted() override { calls.emplace_back("LevelCompleted"); }
  void LevelFailed() override { calls.emplace_back("LevelFailed"); }
  void ClearInterface(const std::string& eventId) override { calls.push_back("ClearInterface " + eventId); }

  /// Takes what was recorded.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  int ticks = 0;
  bool conditionsHold = true;
  std::string offerId;
};

}  // namespace ember
