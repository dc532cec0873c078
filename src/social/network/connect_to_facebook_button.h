/// The start screen's button that logs in to the social network.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class BaseButton;

class ConnectToFacebookButton final : public Behaviour {
 public:
  Ref<BaseButton> Button;
  /// What the login asks for; the manager asks with its own copy.
  std::vector<std::string> Permissions{"public_profile", "email", "user_friends"};

  void OnClick();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

}  // namespace ember
