#include "social/ab_tests/ab_testing_custom.h"

#include "engine/core/run_local.h"

namespace ember {

ABTestingCustom& ABTestingCustom::GetInstance() { return Service<ABTestingCustom>(); }

void ABTestingCustom::Init() {
  // TODO(#10): activate the stored test that the preference "active_ab_test_key" names. [online tools]
}

}  // namespace ember
