/// The server's way of naming an A/B test, for code outside this folder.
#pragma once

#include <memory>
#include <string>

namespace protowire {
class ABTest;
}  // namespace protowire

namespace ember {

std::string TestIdOf(const protowire::ABTest& test);
/// A message that stays valid after the caller's has gone.
std::shared_ptr<const protowire::ABTest> CopyOf(const protowire::ABTest& test);
/// The server's name of the test with that id.
std::shared_ptr<const protowire::ABTest> ABTestNamed(const std::string& testId);

}  // namespace ember
