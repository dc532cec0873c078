/// One friend in the popup of lives between friends: the picture, the name, what choosing the friend does, and the
/// switch that chooses.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class FriendAvatarImage;
class SocialEntity;
class UiText;
class UiToggle;

class FacebookToggle final : public Behaviour {
 public:
  Ref<UiToggle> Toggle;
  Ref<UiText> Name;
  Ref<FriendAvatarImage> Avatar;
  Ref<UiText> Description;
  /// Drawn by the template; nothing moves them.
  std::vector<Ref<Node>> HeartIcons;
  Ref<ember::SocialEntity> SocialEntity;

  void Describe(Fields& fields) override;
};

}  // namespace ember
