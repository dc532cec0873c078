/// Marks an object that a tutorial step has lifted, and lifts its canvas again whenever it is enabled anew.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class TutorialObject final : public Behaviour {
 private:
  void OnEnable() override;
};

}  // namespace ember
