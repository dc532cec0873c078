/*
 * Lets code that knows the `ABTest` message only by its forward declaration read its id, copy it
 * or make one from an id.
 */
#include "protocol/ab_test_message.h"

#include "protocol/pellandor.pb.h"

namespace ember {

std::string TestIdOf(const protowire::ABTest& test) { return test.test_id(); }

std::shared_ptr<const protowire::ABTest> CopyOf(const protowire::ABTest& test) {
  return std::make_shared<const protowire::ABTest>(test);
}

std::shared_ptr<const protowire::ABTest> ABTestNamed(const std::string& testId) {
  auto test = std::make_shared<protowire::ABTest>();
  test->set_test_id(testId);
  return test;
}

}  // namespace ember
