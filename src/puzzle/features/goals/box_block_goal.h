/// A goal of boxes with contents: a box counts once it is gone, after its last layer and its contents, and not when it
/// merely loses a layer.
#pragma once

#include "puzzle/features/goals/collection_goal.h"

namespace ember {

class BoxBlockGoal final : public CollectionGoal {
 protected:
  /// Listens to the end of a destruction rather than its start.
  void SubscribeOnDestroy() override;
  void UnsubscribeDestroy() override;
};

}  // namespace ember
