/// The goals that collect a chosen kind of content: dough, boxes, baskets, magic hats, cupcakes. Declared here with
/// what the cupcake spawner asks of them.
///
/// TODO(#8): the collection goals themselves: their counting, flights, counters and records.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class CollectionGoal : public ALevelGoal {
 public:
  /// The kind of content the goal counts.
  TemplateRef<> target;

  /// How many are still to collect.
  virtual int GetCurrentCount() const = 0;
  using ALevelGoal::GetCurrentCount;
};

}  // namespace ember
