/// A node that shows only by day, or only at night. The town starts by day.
#pragma once

#include "foundation/injectable_behavour.h"

namespace ember {

class NightBehavior final : public Behaviour {
 public:
  /// Shown by day; otherwise shown at night.
  bool switchToDay = false;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnDestroy() override;

  bool _isRegistered = false;
};

}  // namespace ember
