/// The player's login to the social network.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace ember {

class Contexts;

// TODO(#10): log in and out, fetch the profile and link the account.
class FacebookManager final : public Object {
 public:
  explicit FacebookManager(Contexts& /*contexts*/) {}

  bool IsLoggedIn() const { return false; }
  /// `source` names the screen that asks. The answer comes later.
  void LogIn(const std::string& /*source*/) {}
  void LogOut() {}
};

}  // namespace ember
