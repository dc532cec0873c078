/// The base of every level goal. A level is won when all of its goals are met.
///
/// The session makes one goal object per goal record and hands it the record (`SetInfo`). From then on the goal
/// listens to the board's events and counts the player's progress, keeps the counters on screen up to date, values
/// contents for the airplanes' choice of target, and answers whether it is met. The counters are made by the goal
/// panel and the lose screen; the goal only refreshes those that were subscribed to it and still exist.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class ASlotContent;
class ContentSound;
struct LevelDesign;
class SessionInfo;
class TargetCounter;
struct LevelGoalInfo;

class ALevelGoal : public ALiveContent {
 public:
  /// For the level-start report: a goal's name, its total and what is still open.
  struct GoalPropertyInfo {
    std::string name;
    int totalCount = 0;
    int factCount = 0;
  };

  /// Set once the goal has counted its first item; a lost level on which no goal scored counts as a loss without
  /// score.
  bool Scored = false;
  /// The goal object's sound table, if it has one.
  Ref<ContentSound> Sound;

  /// Finds the sound table, after the common hand-out.
  void Initialize() override;

  /// A flag of the goal kind for the level tools; the game does not read it.
  virtual bool CanBePlacedOnTheField() const { return true; }
  virtual bool IsComplete() const = 0;
  /// Whether the goal can no longer be met.
  virtual bool IsFailed() const = 0;
  /// Whether collecting `content` would complete the goal.
  virtual bool CanCompleteNow(const ASlotContent& content) const = 0;
  /// New counter widgets, bound to this goal, in the order they are shown.
  virtual std::vector<TargetCounter*> CreateCounters() = 0;
  /// Appends this goal's records for the level-start report.
  virtual void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const = 0;
  /// Reads the goal record; the session passes itself and no level record.
  virtual void SetInfo(LevelGoalInfo& /*info*/, SessionInfo* /*session*/, const LevelDesign* /*design*/) {}
  /// Writes the goal's state into one counter: with `fakeShow` as if nothing were collected yet, with `doubleValue`
  /// in the lose screen's form of collected over total.
  virtual void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) = 0;
  /// What hitting `content` is worth to an airplane choosing its target.
  virtual int EvaluateContent(const ASlotContent& content) const;
  /// Whether this goal counts contents of this kind (a live content or a template).
  virtual bool CanCollectIt(const ASlotContent& content) const = 0;

  static GoalPropertyInfo CreateGoalPropInfo(std::string name, int totalCnt, int factCount) {
    return {std::move(name), totalCnt, factCount};
  }

  void ClearSubscribes() { _counters.clear(); }
  /// A counter subscribed twice is refreshed twice.
  void SubsribeToUpdate(TargetCounter& counter);
  void UnSubscribe(TargetCounter& counter);
  /// Refreshes every subscribed counter that still exists, in the order they were subscribed.
  void Control(bool doubleValue);
  void ForceUpdateCounters(bool doubleValue) { Control(doubleValue); }

  void Describe(Fields& fields) override;

 protected:
  /// Subscribed counters, skipping those that are gone.
  std::vector<TargetCounter*> Counters() const;

  int _targetRate = 100;
  int _completionRate = 20;

 private:
  std::vector<Ref<TargetCounter>> _counters;
};

}  // namespace ember
