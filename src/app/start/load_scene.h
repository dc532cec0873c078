/// Behaviours that put another scene in the place of all that are loaded.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

/// Moves on to `Scene` as soon as it starts.
class SceneRelay : public Behaviour {
 public:
  std::string Scene;

  void Describe(Fields& fields) override;

 protected:
  void OnStart() override;
};

namespace Managers {

/// The first scene's work: moves on once the version test has an answer, whichever that is.
class LoadScene final : public SceneRelay {
 private:
  void OnStart() override;
};

}  // namespace Managers

namespace UI {

/// For a button that goes straight to the town.
class LoadScene final : public Behaviour {
 public:
  void OnClick();

  void Describe(Fields& fields) override;
};

}  // namespace UI

}  // namespace ember
