/// The bee ways of a level: roads along which a pet walks to its candy, one cell for each hit. Its record is the
/// level extension's setting "BeeWay", a way record (moving_way_collections.h) of which only the cells count: the
/// first holds the pet, the last the candy, and each cell but the last a road tile. The ways that are not finished
/// are `Ways`; `WayFinished` is raised each time one is. It stands only in levels with a moving-way goal.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/level/level_extension.h"
#include "puzzle/features/mechanics/moving_way_view.h"

namespace ember {

class BeeExtension final : public ALevelExtension, public IGoalExclusive {
 public:
  static constexpr std::string_view MovingWayParameter = "BeeWay";

  Event<> WayFinished;

  void Setup(LevelExtensionInfo& info) override;
  bool IsCompatibleWithGoal(const ALevelGoal& goal) const override;

  /// The ways still to finish, in the order of the record.
  const std::vector<std::unique_ptr<MovingWayView>>& Ways() const { return _ways; }

 protected:
  void OnKill() override;

 private:
  void OnWayFinish(MovingWayView& way);

  std::vector<std::unique_ptr<MovingWayView>> _ways;
  /// Finished ways wait here until the level ends: one may still be finishing its last step.
  std::vector<std::unique_ptr<MovingWayView>> _finished;
};

}  // namespace ember
