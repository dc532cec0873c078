/// The A/B test that the player takes part in.
#pragma once

namespace ember {

class ABTestingCustom final {
 public:
  static ABTestingCustom& GetInstance();

  /// Restores the test that was active in the last run.
  void Init();
};

}  // namespace ember
