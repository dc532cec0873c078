/// What the desktop shows in place of the social network's login: the player's name on the network, a button that logs
/// in and the cross that declines. Every scene has one, as a part of its interface. Whoever asked hears the answer
/// once; a new question answers the open one with a no.
#pragma once

#include <functional>
#include <string>

#include "ui/popups/scene_dialog.h"

namespace ember {

class UiText;

class SocialLoginPopup final : public SceneDialog {
 public:
  /// That of the active scene, or null.
  static SocialLoginPopup* InActiveScene() { return FindInActiveScene<SocialLoginPopup>(); }

  Ref<UiText> _name;

  /// Shows it; `answer` hears whether the player logged in.
  void Ask(const std::string& name, std::function<void(bool)> answer);

  void Describe(Fields& fields) override;
};

}  // namespace ember
