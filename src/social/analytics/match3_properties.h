/// What is reported about a level when it starts and when it ends.
#pragma once

#include "social/analytics/analytics_parameter.h"

namespace ember {

// TODO(#5): the level's figures, and the parameters that they add.
struct Match3StartProperties {
  virtual ~Match3StartProperties() = default;
  virtual void Fill(AnalyticsParameters& /*list*/) const {}
};

struct Match3StartCompletedProperties final : Match3StartProperties {
  void FillCutted(AnalyticsParameters& /*list*/) const {}
};

}  // namespace ember
