/// The tutorial's shadow: it darkens the screen but for a window over what the player is to touch.
#pragma once

#include "ui/buttons/game_ui_injectable.h"

namespace ember {

class TutorialShadow final : public GameUIInjectable {
 private:
  void AfterInjection() override;
};

}  // namespace ember
