/// The goal of the baskets: it is met when every basket on the board is gone (its template collects `Basket` with
/// `toDestroyAllTargets`; without them it is met from the start), and its counter shows the nails that the baskets
/// let fly. Each nail flies to the counter itself and is counted when it lands; a basket that breaks sends its
/// picture after them, as a collection goal does for each target.
///
/// A record without a "count" shows as many nails as the baskets hold when the board is built.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "puzzle/features/goals/collection_goal.h"

namespace ember {

class BasketGoal final : public CollectionGoal {
 public:
  void Initialize() override;
  bool IsFailed() const override { return false; }
  /// Whether this basket is the last one left.
  bool CanCompleteNow(const ASlotContent& content) const override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  /// Always the nails: what is left of them, and whether the goal is met.
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
  bool CanCollectIt(const ASlotContent& content) const override;

  /// A basket's item takes off for the counter; anything but a nail is left alone.
  void ItemFly(ALiveContent& content);

  /// Nails still to land.
  int NailsLeft() const { return _currentCount; }
  int NailsInAll() const { return _totalCount; }

 protected:
  void OnKill() override;
  void ItemArrivedHandler(StrikeEffect& reached) override;

 private:
  void OnBoardBuilt(SessionInfo& session);

  int _currentCount = 0;
  int _totalCount = 0;
  /// A nail in flight and the flight that carries it, oldest first.
  struct Carried {
    Ref<ALiveContent> item;
    Ref<StrikeEffect> flight;
  };
  std::vector<Carried> _items;
};

}  // namespace ember
